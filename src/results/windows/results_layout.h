// SPDX-License-Identifier: GPL-3.0-or-later
// Building blocks shared by the results windows: a plot that takes the
// room it is given, and the white tick rulers beside it.
#pragma once

namespace cragwend {
class PlotSurface;
}

class QWidget;

namespace cragwend::gui {

class PlotWidget;

// Width of a y ruler and height of an x ruler, in logical pixels.
inline constexpr int kRulerThickness = 30;

PlotWidget* plotWidget(const PlotSurface* s, const char* name, QWidget* parent);
PlotWidget* xRuler(const PlotSurface* s, QWidget* parent);  // "picxscale"
PlotWidget* yRuler(const PlotSurface* s, QWidget* parent);  // "picyscale"

}  // namespace cragwend::gui
