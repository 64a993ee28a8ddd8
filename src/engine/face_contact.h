// SPDX-License-Identifier: GPL-3.0-or-later
// Face contacts: where a flat side of the rock meets a slope segment, the
// contact acts at the middle of that side rather than at whichever of its
// vertices the polygon happens to list first.
#pragma once

#include <optional>

#include "engine/geometry.h"

namespace cragwend {

struct RunState;

// Vertices whose crossings (or heights) lie this close together form a face (m).
inline constexpr float kFaceTolerance = 0.001f;

// The polygon's distinct vertices, 1..n: nrockpoints, less the closing
// entry when it repeats the first.
int distinctVertices(const RunState& r);

// After a detection pass that found a vertex contact, before undostep: when
// contactvertex crossed segment contactseg during the step together with at
// least one other vertex whose depth lies within kFaceTolerance of the
// deepest crossing of that segment, the mean of those vertices' positions
// before the step (a face meets the slope). Nothing otherwise: a single
// vertex, a round rock, a corner contact, or a contact vertex kept from an
// earlier pass. The mean does not depend on where the vertex list starts.
std::optional<Point> faceContactPoint(const RunState& r);

// The two ends of the rock's side lying on segment k at the current
// position: the vertices within kFaceTolerance of the height of vertex cv
// above the segment's line (or below it), and of them the first and the
// last along the segment's direction. `back` = `front` = cv when no other
// vertex lies that low.
struct FaceEnds {
  int back = 0, front = 0;
  bool isFace() const { return back != front; }
};
FaceEnds faceEndsOn(const RunState& r, int k, int cv);

}  // namespace cragwend
