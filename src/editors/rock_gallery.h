// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures of the rock shape window's gallery: each predefined shape
// drawn from its own polygon with sample dimensions, with dimension lines
// that show what a, b, c and h measure; "User Defined" as an example outline
// with its clicked vertices marked.
#pragma once

namespace cragwend {

class PlotSurface;

// Clears s and draws the picture of rocktype 1..14 on it. The scale is set
// square (equal extents across and down, y up), so a square widget shows
// the shape undistorted. Other rocktypes leave s cleared.
void drawShapePicture(PlotSurface& s, int rocktype);

}  // namespace cragwend
