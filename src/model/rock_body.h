// SPDX-License-Identifier: GPL-3.0-or-later
// The rock body: the polygon centred on its centroid, each entry's distance
// and polar angle, the mass and moment of inertia of a prism of that cross
// section.
#pragma once

namespace cragwend {

struct RockBody;
struct RockPopulation;

// Polar angle of (x, y) in [0, 2 pi) with the axis cases and quadrant
// constants; (0, 0) leaves `unchanged` as it is.
float polarAngle(float x, float y, float unchanged);

// Centres xrock, yrock (entries 1..nrockpoints) on their centroid and fills
// rocktriarea, rockarea, the centroid, vertexradius, vertexangle0,
// vertexangle, xrockrot, yrockrot, rockinertia and rockmass, with the given
// thickness (m). Returns false, changing nothing, when the area is 0 or the
// polygon has more than 30 entries.
bool computeRockBody(RockBody& rock, double thickness);

// The body of a rock population at its own dimensions, built as the rock
// shape window's OK builds its rock (a sphere with the mass and inertia of
// a ball). False when the shape has no area, more than 30 entries or no
// finite positive mass.
bool populationBody(const RockPopulation& pop, RockBody& rb);

// The body of `base` with every length times s: polygon, radii, centroid
// and round radius times s, area times s^2, mass and inertia of a prism
// times s^2 and s^4, of a sphere times s^3 and s^5.
RockBody scaledBody(const RockBody& base, double s);

}  // namespace cragwend
