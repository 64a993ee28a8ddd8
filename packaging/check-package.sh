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
  ./usr/share/applications/cragwend.desktop
  ./usr/share/metainfo/cragwend.metainfo.xml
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

if [ "$fail" -ne 0 ]; then exit 1; fi
echo "package $(basename "$deb"): ${#files[@]} files checked, Depends: $depends"
