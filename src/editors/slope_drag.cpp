// SPDX-License-Identifier: GPL-3.0-or-later
// Slope point dragging; see slope_drag.h.
#include "editors/slope_drag.h"

#include <cmath>

#include "base/number_text.h"
#include "model/project.h"

namespace cragwend {

namespace fc = field::frmcoordinates;

// Returns 0 at once unless both reaches are positive, which also turns away a NaN and keeps the
// divisions below from dividing by zero.
int slopePointNear(const Project& p, float x, float y, float reachX, float reachY) {
  if (!(reachX > 0) || !(reachY > 0)) return 0;
  int best = 0;
  double bestD = 1;  // inside the ellipse of the reach
  for (int i = 1; i <= 50; ++i) {
    const double px = p.record.value(fc::Text1, i), py = p.record.value(fc::Text2, i);
    // A zero in either column marks an unused row.
    if (px == 0 || py == 0) continue;
    const double dx = (px - x) / reachX, dy = (py - y) / reachY;
    const double d = dx * dx + dy * dy;
    // A tie goes to the later row, and a point exactly on the ellipse still counts.
    if (d <= bestD) bestD = d, best = i;
  }
  return best;
}

void moveSlopePoint(Project& p, int row, double x, double y) {
  if (row < 1 || row > 50) return;
  // For example, 12.346 is stored as 12.35.
  p.record.setText(fc::Text1, row, generalText(std::round(x * 100) / 100));
  p.record.setText(fc::Text2, row, generalText(std::round(y * 100) / 100));
}

}  // namespace cragwend
