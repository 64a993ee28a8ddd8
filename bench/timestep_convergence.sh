#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Whether the design values depend on the time step. Each example rock
# (octagon, square, drawn rock, disc) is dropped on its slope extended by a
# gentle apron to x = 300 m, so that the end wall stops nothing, with three
# analysis points (x = 45, 95, 150), at five time steps (2dt, dt, dt/2,
# dt/4, dt/8 of the default 0.01 s, each with Max Array Size 60 s / dt, at
# most 32,000), for several seeds of 2,000 rocks. Per rock and time step it
# prints, pooled over the seeds: the median and 95th percentile run-out (x
# of the final centre), the share of rocks passing x = 150, the 95th
# percentiles of the kinetic energy and the bounce height at the three
# points, and the shares of time-outs and of rocks at rest.
#
# Usage: bench/timestep_convergence.sh [BUILD_FOLDER [SEEDS [ROCKS [SHAPES]]]]
#        (defaults: build, "1 2", 2000, "octagon square drawn-rock disc")
# A Release build gives the figures fastest; the numbers do not depend on it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-"$here/../build"}
seeds=${2:-"1 2"}
rocks=${3:-2000}
shapes=${4:-"octagon square drawn-rock disc"}
run="$build/cragwend-run"
steps=(0.02 0.01 0.005 0.0025 0.00125)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

apron=(--set 'frmcoordinates.Text1(10)=300' --set 'frmcoordinates.Text2(10)=10'
       --set 'frmcoordinates.Text1(11)=300' --set 'frmcoordinates.Text2(11)=80'
       --set frmanalysispoints.nanalysis=3 --set 'frmanalysispoints.Text1(1)=45'
       --set 'frmanalysispoints.Text1(2)=95' --set 'frmanalysispoints.Text1(3)=150')

# p-th percentile (0..100) of the numbers on standard input, linear between ranks.
percentile() {
  sort -g | awk -v p="$1" '{v[NR] = $1} END {
    if (NR == 0) { print "-"; exit }
    h = (NR - 1) * p / 100; lo = int(h); f = h - lo
    x = v[lo + 1]; if (lo + 2 <= NR) x += f * (v[lo + 2] - v[lo + 1]); printf "%.2f", x }'
}

# The design.csv p95 of QUANTITY at POINT, pooled over seeds as the mean of the seeds' values.
design_p95() {  # TAG QUANTITY POINT
  for s in $seeds; do
    awk -F, -v q="$2" -v p="$3" 'NR == 1 {for (i = 1; i <= NF; ++i) c[$i] = i; next}
      $c["point"] == p && $c["quantity"] == q {print $c["p95"]}' "$work/$1-$s/design.csv"
  done | awk '{s += $1; n++} END {if (n) printf "%.2f", s / n; else print "-"}'
}

printf '%-10s %8s %8s %8s %7s %7s %7s %7s %7s %7s %7s %7s %7s\n' rock dt p50_m p95_m pass150 \
  ke95_1 ke95_2 ke95_3 bh95_1 bh95_2 bh95_3 tout_pct rest_pct
for shape in $shapes; do
  for dt in "${steps[@]}"; do
    maxsteps=$(awk -v d="$dt" 'BEGIN {n = int(60 / d + 0.5); if (n > 32000) n = 32000; print n}')
    pids=()
    for s in $seeds; do
      "$run" "$here/../examples/$shape.rox" "${apron[@]}" --confirm \
        --set "frmadvanced.Text9=$dt" --set "frmadvanced.Text12=$maxsteps" \
        --rocks "$rocks" --seed "$s" --threads "$(nproc)" --pictures none --out "$work/$dt-$s" \
        >/dev/null 2>&1 &
      pids+=($!)
    done
    for p in "${pids[@]}"; do wait "$p"; done
    finals=$(for s in $seeds; do awk -F, 'NR > 1 {print $7}' "$work/$dt-$s/rocks.csv"; done)
    p50=$(percentile 50 <<<"$finals")
    p95=$(percentile 95 <<<"$finals")
    pass=$(awk -v x=150 '$1 >= x {n++} END {printf "%.1f", 100 * n / NR}' <<<"$finals")
    ends=$(for s in $seeds; do awk -F, 'NR > 1 {print $2}' "$work/$dt-$s/rocks.csv"; done)
    tout=$(awk '$1 == "time_out" {n++} END {printf "%.1f", 100 * n / NR}' <<<"$ends")
    rest=$(awk '$1 == "stopped" {n++} END {printf "%.1f", 100 * n / NR}' <<<"$ends")
    printf '%-10s %8s %8s %8s %7s %7s %7s %7s %7s %7s %7s %7s %7s\n' "$shape" "$dt" "$p50" "$p95" "$pass" \
      "$(design_p95 "$dt" ke 1)" "$(design_p95 "$dt" ke 2)" "$(design_p95 "$dt" ke 3)" \
      "$(design_p95 "$dt" bounce 1)" "$(design_p95 "$dt" bounce 2)" "$(design_p95 "$dt" bounce 3)" "$tout" "$rest"
  done
done
