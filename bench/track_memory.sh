#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What the stored tracks cost: cragwend-run of a project without and with
# --out (the tables and every picture), the peak memory of each, the steps
# the run stored (rocks.csv: nsteps + 1 per rock) and the bytes of peak per
# stored step. Memory figures do not move with a busy machine.
#
# Usage: bench/track_memory.sh [BUILD_FOLDER] [PROJECT] [ROCKS] [THREADS]
#        (defaults: build examples/octagon.rox 10000 15)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-"$here/../build"}
project=${2:-"$here/../examples/octagon.rox"}
rocks=${3:-10000}
threads=${4:-15}
run="$build/cragwend-run"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

peak() {  # prints the peak resident kilobytes of one run
  /usr/bin/time -o "$folder/stats" -f '%M' "$run" "$@" >/dev/null 2>&1
  cat "$folder/stats"
}
plain=$(peak "$project" --seed 1 --rocks "$rocks" --threads "$threads")
written=$(peak "$project" --seed 1 --rocks "$rocks" --threads "$threads" --out "$folder/out")
steps=$(awk -F, 'NR > 1 && $5 >= 0 { s += $5 + 1 } END { print s + 0 }' "$folder/out/rocks.csv")
printf '%s: %s rocks, %s threads, %s stored steps\n' "$(basename "$project")" "$rocks" "$threads" "$steps"
for row in "without --out:$plain" "with --out:$written"; do
  kb=${row#*:}
  awk -v name="${row%%:*}" -v kb="$kb" -v n="$steps" \
    'BEGIN { printf "%-16s %6d MB peak, %5.1f bytes per stored step\n", name, kb / 1024, n ? kb * 1024 / n : 0 }'
done
