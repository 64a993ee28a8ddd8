#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The figures a change of the engine is reported with, per example project:
# how the rocks ended, the median and 95th percentile run-out, and the 95th
# percentiles of kinetic energy and bounce height at each analysis point,
# for ROCKS rocks on the per-rock random streams of SEED.
#
# Usage: bench/example_figures.sh [BUILD_FOLDER [ROCKS [SEED]]]
#        (defaults: build, 2000, 1)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-"$here/../build"}
rocks=${2:-2000}
seed=${3:-1}
run="$build/cragwend-run"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

percentile() {
  sort -g | awk -v p="$1" '{v[NR] = $1} END {
    h = (NR - 1) * p / 100; lo = int(h); f = h - lo
    x = v[lo + 1]; if (lo + 2 <= NR) x += f * (v[lo + 2] - v[lo + 1]); printf "%.2f", x }'
}

for example in disc square octagon drawn-rock nets-and-analysis; do
  out="$work/$example"
  "$run" "$here/../examples/$example.rox" --rocks "$rocks" --seed "$seed" --threads "$(nproc)" \
    --pictures none --out "$out" >/dev/null 2>&1
  ends=$(awk -F, 'NR > 1 {n[$2 ($3 != "" ? " " $3 : "")]++} END {for (e in n) printf "%s %d, ", e, n[e]}' "$out/rocks.csv")
  finals=$(awk -F, 'NR > 1 {print $7}' "$out/rocks.csv")
  printf '%s: %s run-out p50 %s m, p95 %s m\n' "$example" "${ends%, }" \
    "$(percentile 50 <<<"$finals")" "$(percentile 95 <<<"$finals")"
  awk -F, 'NR == 1 {for (i = 1; i <= NF; ++i) c[$i] = i; next}
    $c["quantity"] == "ke" {ke[$c["point"]] = $c["p95"]; x[$c["point"]] = $c["x_m"]}
    $c["quantity"] == "bounce" {b[$c["point"]] = $c["p95"]}
    END {for (p in ke) printf "  point %s (x = %s m): p95 energy %s kJ, p95 bounce %s m\n", p, x[p], ke[p], b[p]}' \
    "$out/design.csv" | sort
done
