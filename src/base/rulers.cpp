// SPDX-License-Identifier: GPL-3.0-or-later
// Tick rulers; see rulers.h.
#include "base/rulers.h"

#include <algorithm>
#include <cmath>
#include <string>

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

// At most this many numbers along a ruler.
constexpr double kMaxNumbers = 10;

// The distance between numbered ticks: the long step times 1, 2, 5, 10, ...
// so that the extent holds at most kMaxNumbers of them.
int numberStep(double extent, int longStep) {
  for (int k : {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000}) {
    const int step = longStep * k;
    if (extent / step <= kMaxNumbers) return step;
  }
  return longStep * 1000;
}

// Numbers at the multiples of step from 0 up to upTo, but not within half a
// step of the far end, where the unit stands.
void numbersAlong(PlotSurface& r, double upTo, int step, bool alongX) {
  r.hideAllLabels();
  int k = 0;
  for (int v = 0; v <= upTo - 0.5 * step; v += step, ++k) {
    const auto fv = static_cast<float>(v);
    const std::string name = "number(" + std::to_string(k) + ")";
    // Beside the tick: to its right on the x ruler, just under it on the y ruler.
    if (alongX) r.setLabel(name, wholeText(v), fv + 0.004f * r.scale().width, 0.3f * r.scale().height);
    else r.setLabel(name, wholeText(v), 0.08f * r.scale().width, fv);
  }
}

}  // namespace

double valueRulerStep(double extent) {
  extent = std::abs(extent);
  if (!(extent > 0) || !std::isfinite(extent)) return 1;
  const double unit = std::pow(10.0, std::floor(std::log10(extent / 8)));
  for (double k : {1.0, 2.0, 5.0, 10.0})
    if (extent / (k * unit) <= 8) return k * unit;
  return 10 * unit;
}

void drawValueRuler(const PlotSurface& plot, PlotSurface& r, bool alongX, const std::string& unit) {
  const UserScale& s = plot.scale();
  r.clear();
  r.hideAllLabels();
  const UserScale own = r.scale();
  if (alongX) r.setScale(s.left, own.top, s.width, own.height);
  else r.setScale(own.left, s.top, own.width, s.height);
  const double a = alongX ? s.left : s.top, b = alongX ? static_cast<double>(s.left) + s.width
                                                      : static_cast<double>(s.top) + s.height;
  const double lo = std::min(a, b), hi = std::max(a, b);
  const double step = valueRulerStep(hi - lo);
  if (!(hi > lo)) return;
  const float across = alongX ? r.scale().height : r.scale().width;
  int k = 0;
  // The last number keeps clear of the far end, where the unit stands.
  for (double v = std::ceil(lo / step) * step; v <= hi + 1e-9 * step; v += step, ++k) {
    const double shown = std::abs(v) < 1e-9 * step ? 0 : v;
    const auto fv = static_cast<float>(shown);
    if (alongX) r.line(fv, 0, fv, 0.5f * across, colour::black);
    else r.line(0, fv, 0.5f * across, fv, colour::black);
    if (!unit.empty() && hi - v < 0.5 * step) continue;
    const std::string name = "number(" + std::to_string(k) + ")";
    if (alongX) r.setLabel(name, generalText(shown), fv + 0.004f * r.scale().width, 0.3f * r.scale().height);
    else r.setLabel(name, generalText(shown), 0.08f * r.scale().width, fv);
  }
  if (unit.empty()) return;
  if (alongX) r.setLabel("unit", unit, s.left + s.width, 0.3f * r.scale().height, true);
  else r.setLabel("unit", unit, 0.08f * r.scale().width, static_cast<float>(hi));
}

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
    numbersAlong(xr, *right, numberStep(std::abs(static_cast<double>(s.width)), 10), true);
    xr.setLabel("unit", "m", s.left + s.width, 0.3f * h, true);
  } else {
    xr.hideAllLabels();
  }
  auto top = roundToInt32(static_cast<double>(s.top) - s.height);
  if (top && std::abs(static_cast<double>(*top)) <= kMaxTick) {
    const float w = yr.scale().width;
    ticksAlong(yr, *top, longStepY, 0.75f * w, false);
    ticksAlong(yr, *top, 5, 0.25f * w, false);
    // Numbers only up to the top of the view, where the unit stands (the
    // ticks run on past it, out of sight).
    const double viewTop = std::max(static_cast<double>(s.top), static_cast<double>(s.top) + s.height);
    numbersAlong(yr, std::min<double>(*top, viewTop), numberStep(std::abs(static_cast<double>(s.height)), longStepY),
                 false);
    yr.setLabel("unit", "m", 0.08f * w, s.top);
  } else {
    yr.hideAllLabels();
  }
}

}  // namespace cragwend
