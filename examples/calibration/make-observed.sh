#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws observed.csv for site.rox: the stop positions of 48 rocks of a run
# whose coefficients are known (scree en 0.35, talus rolling resistance
# 0.55, meadow rolling resistance 0.85; everything else as site.rox has
# it), seeded apart from a calibration's default seed. The last 8 rows are
# held out of the fit. A calibration of site.rox with space.json should
# then accept ranges that hold these values.
#
# Usage: examples/calibration/make-observed.sh [CRAGWEND_RUN [OUTPUT]]
#   CRAGWEND_RUN   the runner (default: build/cragwend-run of this tree)
#   OUTPUT         the file to write (default: observed.csv beside this script)
set -eu

here=$(cd "$(dirname "$0")" && pwd)
run=${1:-"$here/../../build/cragwend-run"}
output=${2:-"$here/observed.csv"}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

set --
for r in 2 3 4; do set -- "$@" --set "frmcoefficients.Text1($r)=0.35"; done
for r in 5 6; do set -- "$@" --set "frmcoefficients2.Text1($r)=0.55"; done
for r in 7 8 9; do set -- "$@" --set "frmcoefficients2.Text1($r)=0.85"; done
"$run" "$@" --rocks 48 --threads 1 --seed 2024 --pictures none --out "$tmp/truth" "$here/site.rox" >/dev/null

# rocks.csv: rock,end,net,endmode,nsteps,time_s,x_final_m,...
{
  echo "x_stop_m,holdout"
  awk -F, 'NR > 1 { printf "%s,%d\n", $7, (NR > 41) }' "$tmp/truth/rocks.csv"
} >"$output"
