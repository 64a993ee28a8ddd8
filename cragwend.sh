#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up, builds and runs Cragwend on Debian 12.
#   ./cragwend.sh run    install what is missing, build, start the program
#   ./cragwend.sh test   install what is missing, build, run every test
# Both are safe to repeat. As a non-root user the script prints the
# apt-get line to run when packages are missing.
set -euo pipefail

cd "$(dirname "$0")"
action=${1:-}
case "$action" in run|test) ;; *) echo "usage: $0 run|test" >&2; exit 2 ;; esac

packages=(cmake g++ make qt6-base-dev qt6-svg-dev libgl-dev libgtest-dev libbenchmark-dev
          nlohmann-json3-dev libdxflib-dev fonts-dejavu-core xvfb xauth dpkg-dev file
          librsvg2-bin chromium-headless-shell locales-all parallel)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  line="apt-get install -y --no-install-recommends ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Run as root:" >&2
    echo "  apt-get update && $line" >&2
    exit 1
  fi
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $line
fi

jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"

if [ "$action" = run ]; then
  if [ -x build/cragwend ]; then
    exec build/cragwend "${@:2}"
  fi
  echo "Built: $(cd build && ls -d cragwend-run libcragwend_core.a 2>/dev/null | tr '\n' ' ')"
  echo "The program's windows are not built yet; build/cragwend-run is the command-line runner."
  exit 0
fi

(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs")

# The Debian package, made from the install rules, and what it holds.
rm -f build/cragwend_*.deb
(cd build && cpack -G DEB >/dev/null)
packaging/check-package.sh build/cragwend_*.deb

# The core, the runner and their tests once more under AddressSanitizer and
# UndefinedBehaviorSanitizer, so out-of-bounds writes and undefined arithmetic
# fail the run.
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DCRAGWEND_SANITIZE=ON \
      -DCRAGWEND_GUI=OFF -DCRAGWEND_BENCH=OFF >/dev/null
cmake --build build-sanitize -j "$jobs"
(cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
   ctest --output-on-failure -j "$jobs")
