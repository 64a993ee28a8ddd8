#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Whether the friction coefficient acts on angular rocks: the square and the
# octagon of the examples on the apron project of timestep_convergence.sh,
# every segment's friction set to 0.2, 0.4, 0.6 and 0.8 (deviation kept),
# 2,000 rocks for each of two seeds; prints the median and 95th
# percentile run-out per rock and friction.
#
# Usage: [APRON_END=M] bench/friction_effect.sh [BUILD_FOLDER [SEEDS [ROCKS]]]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-"$here/../build"}
seeds=${2:-"1 2"}
rocks=${3:-2000}
run="$build/cragwend-run"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# APRON_END (m, default 300) moves the apron's end wall further out, where
# more than 5 % of the rocks reach it and the 95th percentile is the wall's.
end=${APRON_END:-300}
apron=(--set "frmcoordinates.Text1(10)=$end" --set 'frmcoordinates.Text2(10)=10'
       --set "frmcoordinates.Text1(11)=$end" --set 'frmcoordinates.Text2(11)=80')

percentile() {
  sort -g | awk -v p="$1" '{v[NR] = $1} END {
    h = (NR - 1) * p / 100; lo = int(h); f = h - lo
    x = v[lo + 1]; if (lo + 2 <= NR) x += f * (v[lo + 2] - v[lo + 1]); printf "%.2f", x }'
}

printf '%-8s %5s %8s %8s\n' rock mu p50_m p95_m
for shape in square octagon; do
  for mu in 0.2 0.4 0.6 0.8; do
    edits=()
    for i in $(seq 1 11); do edits+=(--set "frmcoefficients2.Text3($i)=$mu"); done
    for s in $seeds; do
      "$run" "$here/../examples/$shape.rox" "${apron[@]}" "${edits[@]}" --confirm --rocks "$rocks" --seed "$s" \
        --threads "$(nproc)" --pictures none --out "$work/$s" >/dev/null 2>&1
    done
    finals=$(for s in $seeds; do awk -F, 'NR > 1 {print $7}' "$work/$s/rocks.csv"; done)
    printf '%-8s %5s %8s %8s\n' "$shape" "$mu" "$(percentile 50 <<<"$finals")" "$(percentile 95 <<<"$finals")"
  done
done
