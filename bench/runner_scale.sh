#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Wall time and peak memory of cragwend-run for 1,000 and 10,000 rocks of the
# disc example, on one thread (the ordinary run) and on every core.
#
# Usage: bench/runner_scale.sh [BUILD_FOLDER] [--files]   (default: build)
#   --files   also measure the runs that write their results files (--out)
#             into a temporary folder; 10,000 rocks write some 2.5 GB there
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-"$here/../build"}
files=${2:-}
run="$build/cragwend-run"
project="$here/../examples/disc.rox"
cores=$(nproc)
outputs=(none)
[ "$files" = --files ] && outputs+=(files)
printf '%-8s %-10s %-7s %10s %12s\n' rocks threads output seconds "peak MB"
for output in "${outputs[@]}"; do
  for rocks in 1000 10000; do
    for threads in sequential "$cores"; do
      args=(--confirm --rocks "$rocks")
      [ "$threads" = sequential ] || args+=(--threads "$threads")
      folder=""
      if [ "$output" = files ]; then
        folder=$(mktemp -d)
        args+=(--out "$folder")
      fi
      stats=$(mktemp)
      /usr/bin/time -o "$stats" -f '%e %M' "$run" "${args[@]}" "$project" >/dev/null 2>&1
      read -r seconds kb <"$stats"
      rm -f "$stats"
      [ -z "$folder" ] || rm -rf "$folder"
      printf '%-8s %-10s %-7s %10s %12d\n' "$rocks" "$threads" "$output" "$seconds" $((kb / 1024))
    done
  done
done
