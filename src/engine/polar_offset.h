// SPDX-License-Identifier: GPL-3.0-or-later
// The offset of a rock vertex from its polar form, radius (cos, sin)(angle),
// rounded to single precision: the trigonometry behind every turn of a
// polygon, taken once per vertex per step.
#pragma once

namespace cragwend {

struct PolarOffset {
  float x = 0, y = 0;  // m
  bool ok = false;     // false when the offset is not a finite single
};

// radius cos(angle) and radius sin(angle), evaluated in double with the
// library's sine and cosine and rounded to single precision: the same bits
// as static_cast<float>(double(radius) * std::cos(double(angle))) and its
// sine counterpart, only faster (see polar_offset.cpp).
PolarOffset polarOffset(float radius, float angle);

// A polygon turned by `turn` (rad): for j in 0..n - 1, angle[j] the
// single nearest angle0[j] + turn and (x[j], y[j]) its polarOffset with
// radius[j], the same bits, two vertices at a time. False, with nothing
// written, when some angle is beyond the single range or some radius is
// not finite: one vertex at a time would fault there.
bool turnedOffsets(const float* angle0, const float* radius, double turn, int n, float* angle, float* x, float* y);

}  // namespace cragwend
