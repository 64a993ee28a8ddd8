#!/usr/bin/env bash
# Wall time and peak memory of cragwend-run for 1,000 and 10,000 rocks of the
# disc example, on one thread (the ordinary run) and on every core.
#
# Usage: bench/runner_scale.sh [BUILD_FOLDER]   (default: build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-"$here/../build"}
run="$build/cragwend-run"
project="$here/../examples/disc.rox"
cores=$(nproc)
printf '%-8s %-10s %10s %12s\n' rocks threads seconds "peak MB"
for rocks in 1000 10000; do
  for threads in sequential "$cores"; do
    args=(--confirm --rocks "$rocks")
    [ "$threads" = sequential ] || args+=(--threads "$threads")
    stats=$(mktemp)
    /usr/bin/time -o "$stats" -f '%e %M' "$run" "${args[@]}" "$project" >/dev/null 2>&1
    read -r seconds kb <"$stats"
    rm -f "$stats"
    printf '%-8s %-10s %10s %12d\n' "$rocks" "$threads" "$seconds" $((kb / 1024))
  done
done
