#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks a built Debian package: the files it must install and the packages
# it must depend on. Usage: packaging/check-package.sh cragwend_VERSION_ARCH.deb
set -euo pipefail

deb=${1:?usage: $0 PACKAGE.deb}
list=$(dpkg-deb -c "$deb" | awk '{print $NF}')
fail=0

files=(
  ./usr/bin/cragwend
  ./usr/bin/cragwend-run
  ./usr/share/applications/io.github.cragwend.Cragwend.desktop
  ./usr/share/metainfo/io.github.cragwend.Cragwend.metainfo.xml
  ./usr/share/mime/packages/cragwend.xml
  ./usr/share/doc/cragwend/changelog.gz
  ./usr/share/doc/cragwend/examples/shards.sbatch
  ./usr/share/icons/hicolor/scalable/apps/cragwend.svg
  ./usr/share/man/man1/cragwend.1.gz
  ./usr/share/man/man1/cragwend-run.1.gz
  ./usr/share/cragwend/materials.json
  ./usr/share/doc/cragwend/copyright
  ./usr/share/doc/cragwend/README.md
  ./usr/share/doc/cragwend/CHANGELOG.md
  ./usr/share/doc/cragwend/docs/user-guide.html
  ./usr/share/doc/cragwend/examples/disc.rox
  ./usr/share/doc/cragwend/examples/nets-and-analysis.rox
)
for side in 16 22 24 32 48 64 128 256; do
  files+=("./usr/share/icons/hicolor/${side}x${side}/apps/cragwend.png")
done
for f in "${files[@]}"; do
  grep -qxF "$f" <<<"$list" || { echo "the package lacks $f" >&2; fail=1; }
done
# Nothing of the build or the tests.
if grep -E 'tests?/|bench|\.a$|/include/' <<<"$list" >&2; then
  echo "the package holds build or test files (above)" >&2
  fail=1
fi

depends=$(dpkg-deb -f "$deb" Depends)
for d in libqt6widgets6 libqt6svg6 libdxflib3 libstdc++6 qt6-qpa-plugins; do
  [[ ", $depends," == *", $d"[\ ,]* ]] || { echo "the package does not depend on $d (Depends: $depends)" >&2; fail=1; }
done

# What lintian and the AppStream tools check: a maintainer at a real host,
# man pages and the change log compressed at gzip's best without a time
# stamp, a desktop entry that opens .rox files, metadata that validates, and
# a manual page of the runner that names every option its --help does.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
dpkg-deb -x "$deb" "$tmp"
maintainer=$(dpkg-deb -f "$deb" Maintainer)
case "$maintainer" in *@*.invalid\>*|*@invalid\>*|*@localhost*|*@example.*) echo "bogus maintainer address: $maintainer" >&2; fail=1 ;; esac
for gz in "$tmp"/usr/share/man/man1/*.gz "$tmp"/usr/share/doc/cragwend/changelog.gz; do
  # gzip header: bytes 4-7 the time stamp (0: none), byte 8 2 for the best compression.
  header=$(od -An -tx1 -j4 -N5 "$gz" | tr -d ' \n')
  [ "$header" = "0000000002" ] || { echo "$(basename "$gz") is not compressed at gzip's best without a time stamp ($header)" >&2; fail=1; }
done
desktop="$tmp/usr/share/applications/io.github.cragwend.Cragwend.desktop"
grep -q '^Exec=cragwend %f$' "$desktop" || { echo "the desktop entry does not pass the file (Exec=... %f)" >&2; fail=1; }
grep -q '^MimeType=application/x-cragwend-project;$' "$desktop" || { echo "the desktop entry names no MimeType" >&2; fail=1; }
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic "$tmp"/usr/share/metainfo/*.xml >"$tmp/appstream.txt" 2>&1 ||
    { cat "$tmp/appstream.txt" >&2; echo "the AppStream metadata does not validate" >&2; fail=1; }
fi
page=$(gzip -dc "$tmp"/usr/share/man/man1/cragwend-run.1.gz | sed 's/\\-/-/g')
for option in --first-rock --keep-tracks --trajectories --pictures "sources(1).vx.sd" "merge --out" "rerun DIR"; do
  grep -qF -- "$option" <<<"$page" || { echo "cragwend-run(1) does not name $option" >&2; fail=1; }
done
grep -qF '[FILE]' <<<"$(gzip -dc "$tmp"/usr/share/man/man1/cragwend.1.gz | sed 's/\\fR//g; s/\\fI//g; s/ //g')" ||
  grep -qF 'FILE' <<<"$(gzip -dc "$tmp"/usr/share/man/man1/cragwend.1.gz | sed -n '/SYNOPSIS/,/DESCRIPTION/p')" ||
  { echo "cragwend(1) does not show its FILE argument" >&2; fail=1; }

if [ "$fail" -ne 0 ]; then exit 1; fi
echo "package $(basename "$deb"): ${#files[@]} files checked, Depends: $depends"
