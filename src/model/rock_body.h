// The rock body: the polygon centred on its centroid, each entry's distance
// and polar angle, the mass and moment of inertia of a prism of that cross
// section.
#pragma once

namespace cragwend {

struct RockBody;

// Polar angle of (x, y) in [0, 2 pi) with the axis cases and quadrant
// constants; (0, 0) leaves `unchanged` as it is.
float polarAngle(float x, float y, float unchanged);

// Centres xrock, yrock (entries 1..nrockpoints) on their centroid and fills
// rocktriarea, rockarea, the centroid, vertexradius, vertexangle0,
// vertexangle, xrockrot, yrockrot, rockinertia and rockmass, with the given
// thickness (m). Returns false, changing nothing, when the area is 0 or the
// polygon has more than 30 entries.
bool computeRockBody(RockBody& rock, double thickness);

}  // namespace cragwend
