// SPDX-License-Identifier: GPL-3.0-or-later
// A slope point dragged in the slope editor's preview: which point the
// pointer took, and the point moved there, written into its row as typing
// would (so the table and the preview follow).
#pragma once

namespace cragwend {

struct Project;

// The point row (1..50) nearest to (x, y) within reachX and reachY (user
// units of each axis, an ellipse around the pointer); 0 for none.
int slopePointNear(const Project& p, float x, float y, float reachX, float reachY);

// Row's point to (x, y), each rounded to the centimetre.
void moveSlopePoint(Project& p, int row, double x, double y);

}  // namespace cragwend
