#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Rebuilds every example project from a new project with cragwend-run's
# edits, each group confirmed as the editors' OK confirms it.
#
# Usage: examples/make-examples.sh [CRAGWEND_RUN [OUTPUT_FOLDER]]
#   CRAGWEND_RUN   the runner (default: build/cragwend-run beside examples/)
#   OUTPUT_FOLDER  where the .rox files go (default: this folder)
set -eu

here=$(cd "$(dirname "$0")" && pwd)
run=${1:-"$here/../build/cragwend-run"}
out=${2:-"$here"}
mkdir -p "$out"

# The default slope with three rock shapes.
"$run" --new --set frmrocktypes.Optionbox1=1 --set 'frmrocktypes.text(1)=0.5' \
  --confirm --save "$out/disc.rox"
"$run" --new --set frmrocktypes.Optionbox7=1 --set 'frmrocktypes.text(2)=1' \
  --confirm --save "$out/square.rox"
"$run" --new --set frmrocktypes.Optionbox13=1 --set 'frmrocktypes.text(2)=0.5' \
  --confirm --save "$out/octagon.rox"

# The default slope with a rock drawn in the rock shape editor.
"$run" --new --rock-polygon "0,0 1.2,0 1.6,0.7 0.9,1.3 0.1,0.9" \
  --set frmrocktypes.Text5=2600 --confirm --save "$out/drawn-rock.rox"

# A longer slope of ten points with two active nets (a preset and a typed
# capacity) and three analysis points; a sphere starts above its crest.
"$run" --new \
  --set 'frmcoordinates.Text1(1)=5'    --set 'frmcoordinates.Text2(1)=100' \
  --set 'frmcoordinates.Text1(2)=5'    --set 'frmcoordinates.Text2(2)=90' \
  --set 'frmcoordinates.Text1(3)=40'   --set 'frmcoordinates.Text2(3)=70' \
  --set 'frmcoordinates.Text1(4)=60'   --set 'frmcoordinates.Text2(4)=50' \
  --set 'frmcoordinates.Text1(5)=62'   --set 'frmcoordinates.Text2(5)=40' \
  --set 'frmcoordinates.Text1(6)=100'  --set 'frmcoordinates.Text2(6)=30' \
  --set 'frmcoordinates.Text1(7)=140'  --set 'frmcoordinates.Text2(7)=22' \
  --set 'frmcoordinates.Text1(8)=200'  --set 'frmcoordinates.Text2(8)=18' \
  --set 'frmcoordinates.Text1(9)=200'  --set 'frmcoordinates.Text2(9)=100' \
  --set 'frmcoordinates.Text1(10)=5'   --set 'frmcoordinates.Text2(10)=100' \
  --set 'frmcoordinates.Text1(11)='    --set 'frmcoordinates.Text2(11)=' \
  --set 'frmcoordinates.Text1(12)='    --set 'frmcoordinates.Text2(12)=' \
  --set 'frmcoefficients2.Text1(7)=.6' \
  --set frmrocktypes.Optionbox3=1 --set 'frmrocktypes.text(1)=0.4' \
  --set frmstartposition.Text5=20 --set frmstartposition.Text6=90 \
  --set 'frmnets.xnetbottom(1)=100' --set 'frmnets.ynetbottom(1)=30' \
  --set 'frmnets.xnettopco(1)=100'  --set 'frmnets.ynettopco(1)=33' \
  --set 'frmnets.option075(1)=1'    --set 'frmnets.netcheck(1)=1' \
  --set 'frmnets.xnetbottom(2)=160' --set 'frmnets.ynetbottom(2)=20.5' \
  --set 'frmnets.xnettopco(2)=160'  --set 'frmnets.ynettopco(2)=24' \
  --set 'frmnets.capacity(2)=300'   --set 'frmnets.netcheck(2)=1' \
  --set frmanalysispoints.nanalysis=3 \
  --set 'frmanalysispoints.Text1(1)=50' --set 'frmanalysispoints.Text1(2)=100' \
  --set 'frmanalysispoints.Text1(3)=150' \
  --confirm --save "$out/nets-and-analysis.rox"

# A site for calibration: a talus slope of scree, talus and meadow (the
# regions' materials, kept in the companion file), its coefficients the
# engineer's first guesses; a disc of 0.4 m starts near the crest.
# calibration/make-observed.sh draws the observed stop positions for it.
mkdir -p "$out/calibration"
"$run" --new \
  --set 'frmcoordinates.Text1(1)=5'    --set 'frmcoordinates.Text2(1)=100' \
  --set 'frmcoordinates.Text1(2)=5'    --set 'frmcoordinates.Text2(2)=95' \
  --set 'frmcoordinates.Text1(3)=30'   --set 'frmcoordinates.Text2(3)=80' \
  --set 'frmcoordinates.Text1(4)=55'   --set 'frmcoordinates.Text2(4)=62' \
  --set 'frmcoordinates.Text1(5)=70'   --set 'frmcoordinates.Text2(5)=50' \
  --set 'frmcoordinates.Text1(6)=85'   --set 'frmcoordinates.Text2(6)=42' \
  --set 'frmcoordinates.Text1(7)=100'  --set 'frmcoordinates.Text2(7)=37' \
  --set 'frmcoordinates.Text1(8)=120'  --set 'frmcoordinates.Text2(8)=33' \
  --set 'frmcoordinates.Text1(9)=150'  --set 'frmcoordinates.Text2(9)=30' \
  --set 'frmcoordinates.Text1(10)=190' --set 'frmcoordinates.Text2(10)=28' \
  --set 'frmcoordinates.Text1(11)=190' --set 'frmcoordinates.Text2(11)=100' \
  --set 'frmcoordinates.Text1(12)=5'   --set 'frmcoordinates.Text2(12)=100' \
  --set 'frmcoefficients.txtmaterial(2)=scree'  --set 'frmcoefficients.txtmaterial(3)=scree' \
  --set 'frmcoefficients.txtmaterial(4)=scree'  --set 'frmcoefficients.txtmaterial(5)=talus' \
  --set 'frmcoefficients.txtmaterial(6)=talus'  --set 'frmcoefficients.txtmaterial(7)=meadow' \
  --set 'frmcoefficients.txtmaterial(8)=meadow' --set 'frmcoefficients.txtmaterial(9)=meadow' \
  --set 'frmcoefficients.Text1(2)=.3' --set 'frmcoefficients.Text1(3)=.3' --set 'frmcoefficients.Text1(4)=.3' \
  --set 'frmcoefficients.Text1(5)=.25' --set 'frmcoefficients.Text1(6)=.25' \
  --set 'frmcoefficients.Text1(7)=.2' --set 'frmcoefficients.Text1(8)=.2' --set 'frmcoefficients.Text1(9)=.2' \
  --set 'frmcoefficients2.Text1(2)=.4' --set 'frmcoefficients2.Text1(3)=.4' --set 'frmcoefficients2.Text1(4)=.4' \
  --set 'frmcoefficients2.Text1(5)=.6' --set 'frmcoefficients2.Text1(6)=.6' \
  --set 'frmcoefficients2.Text1(7)=.7' --set 'frmcoefficients2.Text1(8)=.7' --set 'frmcoefficients2.Text1(9)=.7' \
  --set frmrocktypes.Optionbox1=1 --set 'frmrocktypes.text(1)=0.4' --set frmrocktypes.Text5=2600 \
  --set frmstartposition.Text5=12 --set frmstartposition.Text6=94 \
  --confirm --save "$out/calibration/site.rox"
