#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How a parallel run scales: cragwend-run drops 10,000 discs of the disc
# example (seed 1, no results files) on 1, 2, 4, 8 and 15 threads and
# prints, per thread count, the best wall time of several runs, the peak
# memory, the speed-up over one thread, the processor time (user and
# system, summed over the threads, of the best run) and, where perf can
# count them, the instructions.
#
# Wall times move with whatever else the machine runs: the best of the
# repeats is the figure that says most; the instructions do not move. Two
# ceilings of the machine follow the table: separate one-thread runs at
# once, and loops of plain arithmetic at once.
#
# Last, the comparison that matters for a threaded run: the rocks of one run
# on 15 threads against the same rocks as 15 separate one-thread processes
# (shards numbered with --first-rock) at once, each best of the repeats,
# taken in turn so that both see the same machine, and their ratio (the
# threaded run's share of what the separate processes give).
#
# Usage: bench/thread_scaling.sh [BUILD_FOLDER [REPEATS [ROCKS]]]
#        (defaults: build, 5, 10000; a Release build gives the real figures)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-"$here/../build"}
repeats=${2:-5}
rocks=${3:-10000}
run="$build/cragwend-run"
project="$here/../examples/disc.rox"
counts=(${THREAD_COUNTS:-1 2 4 8 15})  # THREAD_COUNTS="15" for a quick look

# Instructions of one run, or "-" where the processor's counters cannot be read.
instructions() {
  command -v perf >/dev/null || { echo -; return; }
  local n
  n=$(perf stat -x, -e instructions:u "$run" "$@" 2>&1 >/dev/null | awk -F, '/instructions/ {print $1}')
  [[ "$n" =~ ^[0-9]+$ ]] && echo "$n" || echo -
}

printf '%-8s %10s %9s %9s %9s %9s %16s\n' threads "best s" "peak MB" speed-up "user s" "sys s" instructions
one=""
for threads in "${counts[@]}"; do
  args=("$project" --seed 1 --rocks "$rocks" --threads "$threads")
  best="" peak=0 user="" sys=""
  for ((i = 0; i < repeats; ++i)); do
    stats=$(mktemp)
    start=$EPOCHREALTIME
    /usr/bin/time -o "$stats" -f '%M %U %S' "$run" "${args[@]}" >/dev/null 2>&1
    seconds=$(awk "BEGIN {printf \"%.3f\", $EPOCHREALTIME - $start}")
    read -r kb u s <"$stats"
    rm -f "$stats"
    (( kb > peak )) && peak=$kb
    if [ -z "$best" ] || awk "BEGIN {exit !($seconds < $best)}"; then best=$seconds user=$u sys=$s; fi
  done
  [ -n "$one" ] || one=$best
  speedup=$(awk "BEGIN {printf \"%.2f\", $one / $best}")
  printf '%-8s %10s %9d %9s %9s %9s %16s\n' "$threads" "$best" $((peak / 1024)) "$speedup" "$user" "$sys" \
    "$(instructions "${args[@]}")"
done

# The machine's own ceilings: the same work as 15 separate one-thread runs
# at once, against one of them alone, and the same for arithmetic that
# touches no memory (an awk loop). Where the cores slow each other down
# (shared caches, a virtual machine's cores sharing physical ones, a lower
# clock under load), no number of threads beats 15 divided by the slowdown.
ceiling() {  # LABEL COMMAND...: prints the line of one ceiling
  local label=$1 start single together i
  shift
  start=$EPOCHREALTIME
  "$@"
  single=$(awk "BEGIN {printf \"%.3f\", $EPOCHREALTIME - $start}")
  start=$EPOCHREALTIME
  for ((i = 0; i < 15; ++i)); do "$@" & done
  wait
  together=$(awk "BEGIN {printf \"%.3f\", $EPOCHREALTIME - $start}")
  printf '%s: %s s together, %s s for one alone: a ceiling of %s times\n' \
    "$label" "$together" "$single" "$(awk "BEGIN {printf \"%.1f\", 15 * $single / $together}")"
}
share=$((rocks / 15))
alone() { "$run" "$project" --seed 1 --rocks "$share" --threads 1 >/dev/null 2>&1; }
arithmetic() { awk 'BEGIN { for (i = 0; i < 2e7; i++) s += i * 1.0000001; print s }' >/dev/null; }
echo
ceiling "15 separate runs of $share rocks" alone
ceiling "15 loops of arithmetic" arithmetic

# The same rocks threaded and as separate processes, in turn.
total=$((share * 15))
threaded() { "$run" "$project" --seed 1 --rocks "$total" --threads 15 >/dev/null 2>&1; }
shards() {
  local i
  for ((i = 0; i < 15; ++i)); do
    "$run" "$project" --seed 1 --rocks "$share" --first-rock $((i * share + 1)) --threads 1 >/dev/null 2>&1 &
  done
  wait
}
seconds() {  # COMMAND: the wall time of one call
  local start=$EPOCHREALTIME
  "$@"
  awk "BEGIN {printf \"%.3f\", $EPOCHREALTIME - $start}"
}
best_threaded="" best_shards=""
for ((i = 0; i < repeats; ++i)); do
  t=$(seconds threaded) p=$(seconds shards)
  best_threaded=$(awk -v a="$t" -v b="$best_threaded" 'BEGIN { print (b == "" || a < b) ? a : b }')
  best_shards=$(awk -v a="$p" -v b="$best_shards" 'BEGIN { print (b == "" || a < b) ? a : b }')
done
printf '%s rocks on 15 threads: %s s; as 15 separate processes: %s s; the threaded run gives %s of what they give\n' \
  "$total" "$best_threaded" "$best_shards" "$(awk "BEGIN {printf \"%.2f\", $best_shards / $best_threaded}")"
