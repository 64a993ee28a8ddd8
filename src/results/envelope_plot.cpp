// SPDX-License-Identifier: GPL-3.0-or-later
// Envelope plots; see envelope_plot.h.
//
// Every panel takes the horizontal scale that fitting to the slope gives
// (left xmin - 0.1 dx, width 1.2 dx), so the bins stand under the stretch of
// slope they describe; the margin on the left holds the value labels. A value
// panel spans from -0.2 T (the distance labels) to 1.2 T (its title), T being
// the quantity's peak rounded up to a whole number of tick steps.
#include "results/envelope_plot.h"
#include "results/envelopes.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "base/number_text.h"
#include "base/plot_surface.h"
#include "model/design_record.h"

namespace cragwend {

namespace {

float f(double v) { return static_cast<float>(v); }

std::string valueText(double v) { return generalText(f(std::abs(v) < 1e-9 ? 0.0 : v)); }

struct Extent {
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  double dx() const { return xmax - xmin; }
  double dy() const { return ymax - ymin; }
};

// Ticks across the width at the distance step, light grey grid lines.
double distanceStep(const Extent& e) { return niceStep(e.dx() / 10); }

void verticalGrid(PlotSurface& s, const Extent& e, double y0, double y1) {
  const double step = distanceStep(e);
  for (double x = step * std::ceil(e.xmin / step); x <= e.xmax + 1e-9; x += step)
    s.line(f(x), f(y0), f(x), f(y1), colour::lightGrey);
}

// Value ticks 0..T (or lo..hi for the profile) with labels right-aligned
// left of x = xmin; horizontal grid lines across when grid is set.
void valueAxis(PlotSurface& s, const Extent& e, double lo, double hi, double step, double labelShift, bool grid) {
  const double x0 = e.xmin, tick = 0.008 * e.dx();
  int j = 0;
  for (double v = step * std::ceil(lo / step - 1e-9); v <= hi + 1e-9 * step; v += step, ++j) {
    if (grid) s.line(f(x0), f(v), f(e.xmax), f(v), colour::lightGrey);
    s.line(f(x0 - tick), f(v), f(x0), f(v));
    s.setLabel("value(" + std::to_string(j) + ")", valueText(v), f(x0 - 1.5 * tick), f(v + labelShift), true);
  }
  s.line(f(x0), f(lo), f(x0), f(hi));
}

// The envelope as a line through the bin midpoints; a gap where no rock
// contributes, a short level line for a bin alone.
template <class Y>
void envelopeLine(PlotSurface& s, const EnvelopeTable& t, EnvelopeQuantity q, Rgb c, Y&& yOf) {
  std::optional<std::pair<double, double>> last;
  for (size_t b = 0; b < t.bins.size(); ++b) {
    const EnvelopeBin& bin = t.bins[b];
    const double xm = 0.5 * (bin.from + bin.to);
    const auto y = bin.of(q).rocks > 0 ? yOf(bin, xm) : std::nullopt;
    if (!y) {
      last.reset();
      continue;
    }
    const bool alone = !last && (b + 1 >= t.bins.size() || t.bins[b + 1].of(q).rocks == 0);
    if (last) s.line(f(last->first), f(last->second), f(xm), f(*y), c);
    else if (alone) s.line(f(bin.from), f(*y), f(bin.to), f(*y), c);
    last = std::pair{xm, *y};
  }
}

void drawProfile(const DesignRecord& d, const Extent& e, PlotSurface& s) {
  s.clear();
  s.hideAllLabels();
  const double dy = e.dy(), step = niceStep(dy / 4);
  valueAxis(s, e, step * std::ceil(e.ymin / step), e.ymax, step, 0.03 * dy, false);
  for (const PointDesignValues& v : d.points) {
    s.line(v.x, f(e.ymin - 0.05 * dy), v.x, f(e.ymax), colour::grey);
    s.setLabel("point(" + std::to_string(v.point) + ")", "Point " + std::to_string(v.point), f(v.x + 0.004 * e.dx()),
               f(e.ymax - 0.01 * dy));
  }
  for (size_t i = 0; i + 1 < d.xslope.size(); ++i) s.line(d.xslope[i], d.yslope[i], d.xslope[i + 1], d.yslope[i + 1]);
  for (const NetStatistics& n : d.nets) s.line(n.xbase, n.ybase, n.xtop, n.ytop);
  for (const NetStatistics& n : d.nets)
    s.setLabel("net(" + std::to_string(n.net) + ")", "Net " + std::to_string(n.net), n.xtop,
               f(std::max(n.ytop, n.ybase) + 0.07 * dy));
  // The heights stand on the ground beneath the rocks where they were reached.
  const auto q = EnvelopeQuantity::BounceHeight;
  envelopeLine(s, d.envelopes, q, kEnvelopeP95Colour,
               [&](const EnvelopeBin& b, double) { return std::optional<double>(b.ground + b.of(q).p95); });
  envelopeLine(s, d.envelopes, q, kEnvelopeMaxColour,
               [&](const EnvelopeBin& b, double) { return std::optional<double>(b.ground + b.of(q).max); });
  // Title and legend in the margin above the profile.
  const double y = e.ymax + 0.15 * dy, dx = e.dx();
  s.setLabel("title", "Slope profile (m) with the bounce height envelope over the ground", f(e.xmin), f(y));
  const double x1 = e.xmax - 0.36 * dx, x2 = e.xmax - 0.16 * dx, yl = y - 0.025 * dy;
  s.line(f(x1), f(yl), f(x1 + 0.04 * dx), f(yl), kEnvelopeMaxColour);
  s.setLabel("legend(1)", "Maximum", f(x1 + 0.05 * dx), f(y));
  s.line(f(x2), f(yl), f(x2 + 0.04 * dx), f(yl), kEnvelopeP95Colour);
  s.setLabel("legend(2)", "95th percentile", f(x2 + 0.05 * dx), f(y));
}

bool drawValuePanel(const DesignRecord& d, const Extent& e, EnvelopeQuantity q, PlotSurface& s, bool distances) {
  const double peak = d.envelopes.peak(q);
  const double step = niceStep(peak > 0 ? peak / 4 : 0.25), top = step * std::max(1.0, std::ceil(peak / step - 1e-9));
  if (!s.setScale(f(e.xmin - 0.1 * e.dx()), f(1.2 * top), f(1.2 * e.dx()), f(-1.4 * top))) return false;
  s.clear();
  s.hideAllLabels();
  verticalGrid(s, e, 0, top);
  valueAxis(s, e, 0, top, step, 0.05 * top, true);
  s.line(f(e.xmin), 0, f(e.xmax), 0);
  envelopeLine(s, d.envelopes, q, kEnvelopeP95Colour,
               [&](const EnvelopeBin& b, double) { return std::optional<double>(b.of(q).p95); });
  envelopeLine(s, d.envelopes, q, kEnvelopeMaxColour,
               [&](const EnvelopeBin& b, double) { return std::optional<double>(b.of(q).max); });
  s.setLabel("title", envelopeQuantityName(q), f(e.xmin + 0.005 * e.dx()), f(1.17 * top));
  if (distances) {
    const double dstep = distanceStep(e);
    int j = 0;
    for (double x = dstep * std::ceil(e.xmin / dstep); x <= e.xmax + 1e-9; x += dstep, ++j) {
      s.line(f(x), 0, f(x), f(-0.04 * top));
      // The last value would run into the axis title.
      if (x <= e.xmax - 0.04 * e.dx())
        s.setLabel("distance(" + std::to_string(j) + ")", valueText(x), f(x), f(-0.05 * top));
    }
    s.setLabel("xtitle", "Distance (m)", f(e.xmax + 0.095 * e.dx()), f(-0.05 * top), true);
  }
  return true;
}

}  // namespace

double niceStep(double v) {
  if (!(v > 0) || !std::isfinite(v)) return 1;
  const double p = std::pow(10.0, std::floor(std::log10(v)));
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (m * p >= v * (1 - 1e-12)) return m * p;
  return 10 * p;
}

bool drawEnvelopesOn(const DesignRecord& d, EnvelopePanels panels) {
  if (!d.available || d.xslope.size() < 2 || d.envelopes.empty()) return false;
  Extent e{d.xslope[0], d.xslope[0], d.yslope[0], d.yslope[0]};
  for (size_t i = 1; i < d.xslope.size(); ++i) {
    e.xmin = std::min<double>(e.xmin, d.xslope[i]);
    e.xmax = std::max<double>(e.xmax, d.xslope[i]);
    e.ymin = std::min<double>(e.ymin, d.yslope[i]);
    e.ymax = std::max<double>(e.ymax, d.yslope[i]);
  }
  if (!(e.dx() > 0) || !(e.dy() > 0)) return false;
  // A wider margin above the profile than fitting to the slope gives, for
  // the title and the legend.
  if (!panels.profile.setScale(f(e.xmin - 0.1 * e.dx()), f(e.ymax + 0.17 * e.dy()), f(1.2 * e.dx()), f(-1.27 * e.dy())))
    return false;
  drawProfile(d, e, panels.profile);
  return drawValuePanel(d, e, EnvelopeQuantity::Energy, panels.energy, false) &&
         drawValuePanel(d, e, EnvelopeQuantity::Absolute, panels.velocity, false) &&
         drawValuePanel(d, e, EnvelopeQuantity::BounceHeight, panels.height, true);
}

}  // namespace cragwend
