// SPDX-License-Identifier: GPL-3.0-or-later
// The two illustrations of the nets editor: where a net's base and top lie
// on a slope, and a rock's path running into a net whose capacity it tests.
#pragma once

namespace cragwend {

class PlotSurface;

// Each clears s, draws its picture and sets a scale of width 10 and height
// -6 (y up), so a widget of about 5:3 shows it undistorted.
void drawNetGeometryPicture(PlotSurface& s);
void drawNetCapturePicture(PlotSurface& s);

}  // namespace cragwend
