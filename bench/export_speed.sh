#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What writing the results costs: cragwend-run of 10,000 discs on 15 threads
# without and with --out (the tables and every picture), each run several
# times in turn; the fastest of each, the ratio of the two, the peak memory
# of the writing run and the sizes of its files. A machine that is busy with
# other work spreads the times: the fastest run is the figure to compare.
#
# Usage: bench/export_speed.sh [BUILD_FOLDER] [REPEATS] [ROCKS] [THREADS]
#        (defaults: build 3 10000 15)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-"$here/../build"}
repeats=${2:-3}
rocks=${3:-10000}
threads=${4:-15}
run="$build/cragwend-run"
project="$here/../examples/disc.rox"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

best_plain="" best_out="" peak=0
timed() {  # prints "seconds kilobytes" of one run
  local stats
  stats=$(mktemp)
  /usr/bin/time -o "$stats" -f '%e %M' "$run" "$@" >/dev/null 2>&1
  cat "$stats"
  rm -f "$stats"
}
smaller() { awk -v a="$1" -v b="$2" 'BEGIN { print (b == "" || a < b) ? a : b }'; }
for _ in $(seq "$repeats"); do
  read -r s _ < <(timed --rocks "$rocks" --threads "$threads" "$project")
  best_plain=$(smaller "$s" "$best_plain")
  rm -rf "$folder/out"
  read -r s kb < <(timed --rocks "$rocks" --threads "$threads" --out "$folder/out" "$project")
  best_out=$(smaller "$s" "$best_out")
  [ "$kb" -gt "$peak" ] && peak=$kb
done
printf 'rocks %s, threads %s, fastest of %s\n' "$rocks" "$threads" "$repeats"
printf '%-22s %8s s\n' "run" "$best_plain" "run with --out" "$best_out"
awk -v a="$best_out" -v b="$best_plain" 'BEGIN { printf "%-22s %8.2f\n", "ratio", a / b }'
printf '%-22s %8d MB\n' "peak with --out" $((peak / 1024))
printf '%-22s %8s\n' "files written" "$(du -sh "$folder/out" | cut -f1)"
ls -S -l "$folder/out" | awk 'NR > 1 && NR <= 7 { printf "  %-20s %12d bytes\n", $9, $5 }'
