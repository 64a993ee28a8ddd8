// Tick rulers; see rulers.h.
#include "base/rulers.h"

#include <cmath>

#include "base/number_text.h"
#include "base/plot_surface.h"

namespace cragwend {

namespace {

// Bounds larger than this are refused, as a 16-bit loop counter would be.
constexpr double kMaxTick = 32767;

void ticksAlong(PlotSurface& r, double upTo, int step, float length, bool alongX) {
  for (int v = 0; v <= upTo; v += step) {
    const auto fv = static_cast<float>(v);
    if (alongX) r.line(fv, 0, fv, length, colour::black);
    else r.line(0, fv, length, fv, colour::black);
  }
}

}  // namespace

void drawRulers(const PlotSurface& plot, PlotSurface& xr, PlotSurface& yr, int longStepY) {
  const UserScale& s = plot.scale();
  xr.clear();
  yr.clear();
  const UserScale xs = xr.scale(), ys = yr.scale();
  xr.setScale(s.left, xs.top, s.width, xs.height);
  yr.setScale(ys.left, s.top, ys.width, s.height);

  auto right = roundToInt32(static_cast<double>(s.left) + s.width);
  if (right && std::abs(static_cast<double>(*right)) <= kMaxTick) {
    const float h = xr.scale().height;
    ticksAlong(xr, *right, 10, 0.75f * h, true);
    ticksAlong(xr, *right, 5, 0.25f * h, true);
  }
  auto top = roundToInt32(static_cast<double>(s.top) - s.height);
  if (top && std::abs(static_cast<double>(*top)) <= kMaxTick) {
    const float w = yr.scale().width;
    ticksAlong(yr, *top, longStepY, 0.75f * w, false);
    ticksAlong(yr, *top, 5, 0.25f * w, false);
  }
}

}  // namespace cragwend
