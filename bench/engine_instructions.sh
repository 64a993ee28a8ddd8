#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Instructions per stored step of the engine for each example: 500 rocks
# of the example dropped by cragwend-run on one thread under callgrind,
# counting only the engine (startRock and the three modes), divided by the
# stored steps of those rocks (rocks.csv of the same run). Instructions do
# not move with a busy machine; a Release build gives the real figures.
#
# Usage: bench/engine_instructions.sh [BUILD_FOLDER [ROCKS]]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-"$here/../build"}
rocks=${2:-500}
run="$build/cragwend-run"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '%-18s %14s %10s %12s\n' example instructions steps per_step
for example in disc square octagon drawn-rock nets-and-analysis; do
  valgrind --tool=callgrind --callgrind-out-file="$work/cg" --toggle-collect='cragwend::startRock*' \
    --toggle-collect='cragwend::flightmode*' --toggle-collect='cragwend::rollmode*' \
    --toggle-collect='cragwend::slidemode*' "$run" "$here/../examples/$example.rox" --rocks "$rocks" \
    --pictures none --out "$work/out" >/dev/null 2>&1
  ir=$(callgrind_annotate "$work/cg" 2>/dev/null | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}')
  steps=$(awk -F, 'NR > 1 {s += $5 + 1} END {print s}' "$work/out/rocks.csv")
  printf '%-18s %14s %10s %12.0f\n' "$example" "$ir" "$steps" "$(awk -v i="$ir" -v s="$steps" 'BEGIN {print i / s}')"
done
