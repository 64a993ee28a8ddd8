#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Instructions per stored step of the examples, counted by callgrind: the
# marginal cost of HI rocks over LO rocks (cragwend-run --threads 1, no
# results files), over the difference of their stored steps, so that what a
# run spends once (opening the project, setting up the slope, the threads)
# drops out. Collection covers the work done per rock: starting it, the
# motion modes, storing and digesting it and gathering its envelope cells.
# The steps are read from the same runs (the calls of the procedures that
# store a step), as under valgrind a run may take other paths through the
# C library than natively: compare only figures made this way.
#
# Per example the script prints the total and its parts: contact detection
# (every pass), placing the vertices (with turning the polygon, the offsets
# of its vertices, shown apart too), the digest and what remains.
#
# Usage: bench/step_instructions.sh [BUILD_FOLDER [LO [HI [EXAMPLES...]]]]
#        (defaults: build-rel, or build where there is none; 200 1000;
#        disc square octagon drawn-rock nets-and-analysis)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-"$here/../build-rel"}
[ -x "$build/cragwend-run" ] || build="$here/../build"
lo=${2:-200}
hi=${3:-1000}
shift $(($# > 3 ? 3 : $#))
examples=("$@")
((${#examples[@]})) || examples=(disc square octagon drawn-rock nets-and-analysis)
run="$build/cragwend-run"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

collect=(--toggle-collect='cragwend::startRock*' --toggle-collect='cragwend::runModes*'
         --toggle-collect='cragwend::storeRockResults*' --toggle-collect='cragwend::gatherEnvelopes*')

# Inclusive instructions of the function matching PATTERN in a callgrind
# file: its largest entry (with debug information a function has one more
# for each header whose code was inlined into it).
inclusive() {  # FILE PATTERN
  callgrind_annotate --inclusive=yes --auto=no --threshold=100 "$1" 2>/dev/null |
    awk -v pat="$2" '$0 ~ pat { gsub(",", "", $1); print $1; exit } END { print 0 }' | head -1
}

# The calls of functions named NAME (their callgrind name, up to '(') in FILE.
calls() {  # FILE NAME
  awk -v name="$2" '
    /^fn=/ || /^cfn=/ {
      line = $0; key = substr(line, index(line, "=") + 1)
      id = key; text = ""
      if (key ~ /^\([0-9]+\)/) { id = substr(key, 1, index(key, ")")); text = substr(key, length(id) + 2) }
      if (text != "") names[id] = text; else if (id !~ /^\(/) names[id] = id
      if (line ~ /^cfn=/) callee = names[id]
      next
    }
    /^calls=/ { split(substr($0, 7), c, " "); if (index(callee, name "(") == 1) s += c[1]; next }
    END { print s + 0 }' "$1"
}

measure() {  # EXAMPLE ROCKS: writes FOLDER/EXAMPLE-ROCKS.out
  valgrind --tool=callgrind --callgrind-out-file="$folder/$1-$2.out" "${collect[@]}" \
    "$run" "$here/../examples/$1.rox" --seed 1 --rocks "$2" --threads 1 >/dev/null 2>&1
}

for e in "${examples[@]}"; do
  measure "$e" "$lo" &
  measure "$e" "$hi" &
done
wait

parts=("detection:cragwend::detectcontact\\("
       "turning:cragwend::turnPolygon\\("
       "placing:cragwend::placeVertices\\("
       "digest:cragwend::digestTrack\\(")
printf '%-18s %9s %8s %9s %8s %8s %8s %8s\n' example steps total detection turning placing digest else
for e in "${examples[@]}"; do
  a="$folder/$e-$lo.out" b="$folder/$e-$hi.out"
  steps_a=$(($(calls "$a" cragwend::completeStep) + $(calls "$a" cragwend::endRockHere)))
  steps_b=$(($(calls "$b" cragwend::completeStep) + $(calls "$b" cragwend::endRockHere)))
  total_a=$(awk '/^summary:|^totals:/ {print $2; exit}' "$a")
  total_b=$(awk '/^summary:|^totals:/ {print $2; exit}' "$b")
  steps=$((steps_b - steps_a))
  per() { awk -v x="$1" -v y="$2" -v s="$steps" 'BEGIN { printf "%.0f", (y - x) / s }'; }
  declare -A part=()
  for p in "${parts[@]}"; do
    name=${p%%:*} pat=${p#*:}
    part[$name]=$(per "$(inclusive "$a" "$pat")" "$(inclusive "$b" "$pat")")
  done
  total=$(per "$total_a" "$total_b")
  rest=$((total - part[detection] - part[placing] - part[digest]))
  printf '%-18s %9d %8d %9d %8d %8d %8d %8d\n' "$e" "$steps" "$total" "${part[detection]}" \
    "${part[turning]}" "${part[placing]}" "${part[digest]}" "$rest"
done
echo "(instructions per stored step; turning the polygon is part of placing the vertices; else is the"
echo " rest of the modes, the contact timing's root finding, storing the rock and gathering its cells)"
