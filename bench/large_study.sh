#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Wall time and peak memory of a large study of the disc example on 15
# threads: one run without files, one with its tables and pictures, and the
# same rocks as four shards merged. A figure for the closing notes, never a test.
#
# Usage: bench/large_study.sh [BUILD_FOLDER] [ROCKS]   (default: build 100000)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-"$here/../build"}
rocks=${2:-100000}
run="$build/cragwend-run"
project="$here/../examples/disc.rox"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

measure() {  # measure LABEL COMMAND...
  local label=$1 stats
  shift
  stats=$(mktemp)
  if /usr/bin/time -o "$stats" -f '%e %M' "$@" >/dev/null 2>"$work/err"; then
    read -r seconds kb <"$stats"
    printf '%-28s %10s s %10d MB\n' "$label" "$seconds" $((kb / 1024))
  else
    printf '%-28s failed: %s\n' "$label" "$(tail -1 "$work/err")"
  fi
  rm -f "$stats"
}

measure "$rocks rocks, no files" "$run" "$project" --seed 1 --threads 15 --rocks "$rocks"
measure "$rocks rocks, one run" "$run" "$project" --seed 1 --threads 15 --rocks "$rocks" --out "$work/one"
per=$((rocks / 4))
for i in 0 1 2 3; do
  n=$per
  [ $i -lt 3 ] || n=$((rocks - 3 * per))
  measure "shard $((i + 1)) of 4" "$run" "$project" --seed 1 --threads 15 --rocks "$n" \
    --first-rock $((i * per + 1)) --pictures none --out "$work/shard-$i"
done
measure "merge of 4 shards" "$run" merge --out "$work/merged" "$work"/shard-*
