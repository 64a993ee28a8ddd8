// SPDX-License-Identifier: GPL-3.0-or-later
// Face contacts: where a flat side of the rock lies on a slope segment, the
// contact is that side, not whichever of its vertices the polygon happens
// to list first.
#pragma once

#include "engine/geometry.h"

namespace cragwend {

struct RunState;

// Vertices whose heights above a segment lie this close together form a side on it (m).
inline constexpr float kFaceTolerance = 0.001f;

// The polygon's distinct vertices, 1..n: nrockpoints, less the closing
// entry when it repeats the first.
int distinctVertices(const RunState& r);

// The two ends of the rock's side lying on segment k at the current
// position: the vertices within kFaceTolerance of the height of vertex cv
// above the segment's line (or below it) that the segment carries (within
// kFaceTolerance of its extent), and of them the first and the last along
// the segment's direction. `back` = `front` = cv when no other vertex lies
// that low.
struct FaceEnds {
  int back = 0, front = 0;
  bool isFace() const { return back != front; }
};
FaceEnds faceEndsOn(const RunState& r, int k, int cv);

}  // namespace cragwend
