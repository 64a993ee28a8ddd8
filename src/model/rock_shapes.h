// SPDX-License-Identifier: GPL-3.0-or-later
// The polygons of the thirteen predefined rock shapes, built from the
// dimensions a, b, c and h. Every polygon is closed (the last entry repeats
// the first) and, with positive dimensions, runs counter-clockwise.
#pragma once

#include <array>
#include <vector>

namespace cragwend {

struct ShapePoint {
  float x, y;
};

// Shape names in option order, 1 "Disc" .. 14 "User Defined" (index 0 unused).
extern const char* const kShapeNames[15];

// Which dimension fields a shape shows: index 1..4 for a, b, c, h.
std::array<bool, 5> shapeDimensions(int rocktype);

// The polygon of rocktype 1..13; empty for 14 (user defined) and others.
std::vector<ShapePoint> shapePolygon(int rocktype, double a, double b, double c, double h);

}  // namespace cragwend
