// SPDX-License-Identifier: GPL-3.0-or-later
// Contact detection: after every move of the rock, one pass decides whether
// it has touched the slope during the step (or the part of a step given
// by the vertex positions before and after it).
#pragma once

namespace cragwend {

struct EngineContext;
struct SlopeState;

enum class ContactKind { None, Vertex, Corner };

// One detection pass at step index `step` over the vertices' positions
// before the step (xvertexprev, yvertexprev) and after it (xvertex,
// yvertex). Fills contactfound and the contact record and marks
// contactstep(step). resetdepth starts the pass with no depth recorded;
// lastcorner lets a later corner match overwrite an earlier one instead of
// ending the pass at the first. The crossings and corners of
// contact.mask are left out.
ContactKind detectcontact(EngineContext& ctx, bool resetdepth, bool lastcorner);

// Makes the slope's detection copy (slope.detection) from its points and
// segment lengths: the segments of non-zero length with their boxes and
// fixed parts of orient and of the side margin, the corners, and the
// largest co-ordinate. Slope geometry makes it with the segments; a pass
// that finds it made for another number of segments makes it again. The
// points 1..nsegments + 1 and the lengths must be in place.
void prepareDetectionSlope(SlopeState& slope);

}  // namespace cragwend
