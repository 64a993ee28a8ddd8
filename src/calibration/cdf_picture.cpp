// SPDX-License-Identifier: GPL-3.0-or-later
// The picture of stop-position distributions; see cdf_picture.h.
#include "calibration/cdf_picture.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/markup.h"
#include "base/number_text.h"

namespace cragwend {

namespace {

// Draws stop-position distributions as an SVG document, one panel under another. For each panel
// the x range is worked out first, from the samples and the band, and a frame then maps metres and
// fractions to pixels for everything drawn in it. Later shapes cover earlier ones, so the band
// comes first, then grid and axes, then the curves with the observed one on top, and the legend
// last. Samples must be sorted ascending, since their first and last values are taken as the
// extremes and equal values are expected side by side.
constexpr double kWidth = 760, kPanelHeight = 360;
constexpr double kLeft = 70, kRight = 20, kTop = 40, kBottom = 60;

// A coordinate in pixels, to a tenth.
std::string px(double v) {
  // Always one decimal and a point whatever the locale, so equal input gives equal text.
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, std::round(v * 10) / 10, std::chars_format::fixed, 1);
  return std::string(buf, r.ptr);
}

// Maps data to pixels within one panel. Fraction 1 lies at top + 40 and fraction 0 at top + 300,
// as SVG's y grows downwards; x0 falls at 70 and x1 at 740. The two x limits must differ, or sx
// divides by zero.
struct Frame {
  double x0, x1;     // m
  double top;        // of the panel in the document, px
  double sx(double x) const { return kLeft + (x - x0) / (x1 - x0) * (kWidth - kLeft - kRight); }
  double sy(double f) const { return top + kTop + (1 - f) * (kPanelHeight - kTop - kBottom); }
};

// The step function of a sorted sample as a polyline from x0 to x1.
std::string stepPath(const Frame& fr, const std::vector<double>& s) {
  if (s.empty()) return {};
  std::string d = "M" + px(fr.sx(fr.x0)) + " " + px(fr.sy(0));
  // Values outside the picture are drawn at its edge.
  const double n = static_cast<double>(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const double v = s[i];
    const double x = std::clamp(v, fr.x0, fr.x1);
    // Equal values make a single step. For 10, 20, 20, 30 the curve reaches x = 20 at 0.25 and
    // rises there straight to 0.75.
    const double before = static_cast<double>(i) / n;
    while (i < s.size() && s[i] == v) ++i;
    const double after = static_cast<double>(i) / n;
    d += " L" + px(fr.sx(x)) + " " + px(fr.sy(before)) + " L" + px(fr.sx(x)) + " " + px(fr.sy(after));
  }
  // Carries the curve level at 1 from the last value to the right edge.
  d += " L" + px(fr.sx(fr.x1)) + " " + px(fr.sy(1));
  return d;
}

// Tick step of about five ticks over span: 1, 2 or 5 times a power of ten.
double tickStep(double span) {
  // A span of 100 gives raw 20 and a step of 20; a span of 130 gives raw 26, where 10 and 20 are
  // too small, so the step is 50. The span must be positive for the logarithm.
  const double raw = span / 5;
  const double p = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0})
    if (m * p >= raw) return m * p;
  // Reached when raw is above 5p: a span of 450 gives raw 90 and p 10, hence a step of 100.
  return 10 * p;
}

std::string text(double x, double y, const std::string& s, const char* anchor = "middle", double size = 12) {
  return "<text x=\"" + px(x) + "\" y=\"" + px(y) + "\" font-size=\"" + px(size) + "\" text-anchor=\"" + anchor +
         "\">" + markupEscaped(s) + "</text>\n";
}

// The x range that shows every distribution rising from 0 to 1, with a
// little room on either side.
std::pair<double, double> xRange(const CdfPanel& p) {
  double x0 = INFINITY, x1 = -INFINITY;
  for (const auto* s : {&p.observed, &p.heldOut, &p.best})
    if (!s->empty()) {
      x0 = std::min(x0, s->front());
      x1 = std::max(x1, s->back());
    }
  const CdfBand& b = p.band;
  if (b.candidates > 0)
    for (size_t i = 0; i < b.x.size(); ++i) {
      // Goes one grid point back from where the upper edge leaves 0, so the flat start is visible.
      // With hi 0, 0, 0.2 at x 10, 20, 30 the range begins at 20. The next line does the same past
      // the point where the lower edge reaches 1.
      if (b.hi[i] > 0) x0 = std::min(x0, b.x[i > 0 ? i - 1 : 0]);
      if (b.lo[i] < 1) x1 = std::max(x1, b.x[std::min(i + 1, b.x.size() - 1)]);
    }
  // With no sample and no band the limits are still infinite, and any finite range will do for an
  // empty panel.
  if (!std::isfinite(x0) || !std::isfinite(x1)) return {0, 1};
  // At least 1 m on each side, so a sample whose values are all equal still gets a range 2 m wide
  // and the frame never divides by zero. From 100 to 200 the padding is 3, giving 97 to 203.
  const double pad = std::max(1.0, (x1 - x0) * 0.03);
  return {x0 - pad, x1 + pad};
}

std::string panel(const CdfPanel& p, double top) {
  const auto [x0, x1] = xRange(p);
  const Frame fr{x0, x1, top};
  std::string out = "<g>\n" + text(kWidth / 2, top + 22, p.title, "middle", 15);
  // Band of the accepted candidates.
  if (p.band.candidates > 0) {
    std::string d;
    // Only the part of the grid inside the picture.
    std::vector<size_t> inside;
    for (size_t i = 0; i < p.band.x.size(); ++i)
      if (p.band.x[i] >= x0 && p.band.x[i] <= x1) inside.push_back(i);
    for (size_t k = 0; k < inside.size(); ++k)
      d += (k ? " L" : "M") + px(fr.sx(p.band.x[inside[k]])) + " " + px(fr.sy(p.band.hi[inside[k]]));
    // The outline runs left to right along the upper edge and returns right to left along the
    // lower one, so that closing it fills the area between. The test decrements before the body,
    // which lets an unsigned index reach 0.
    for (size_t k = inside.size(); k-- > 0;)
      d += " L" + px(fr.sx(p.band.x[inside[k]])) + " " + px(fr.sy(p.band.lo[inside[k]]));
    out += "<path d=\"" + d + " Z\" fill=\"#9ecae1\" fill-opacity=\"0.6\" stroke=\"none\"/>\n";
  }
  // Axes, ticks and grid.
  const double left = fr.sx(x0), right = fr.sx(x1), bottom = fr.sy(0), high = fr.sy(1);
  const double step = tickStep(x1 - x0);
  // Starts at the first multiple of the step inside the range: from 97 to 203 with step 50 the
  // ticks are 100, 150 and 200. The small allowance keeps a last tick that rounding error has
  // pushed just past the edge.
  for (double t = std::ceil(x0 / step) * step; t <= x1 + step * 1e-9; t += step) {
    out += "<line x1=\"" + px(fr.sx(t)) + "\" y1=\"" + px(bottom) + "\" x2=\"" + px(fr.sx(t)) + "\" y2=\"" +
           px(high) + "\" stroke=\"#e0e0e0\"/>\n";
    // Rounded back to a multiple of the step, so the error built up by repeated adding does not
    // show in the label.
    out += text(fr.sx(t), bottom + 16, generalText(std::round(t / step) * step));
  }
  for (int i = 0; i <= 4; ++i) {
    const double f = i / 4.0;
    out += "<line x1=\"" + px(left) + "\" y1=\"" + px(fr.sy(f)) + "\" x2=\"" + px(right) + "\" y2=\"" + px(fr.sy(f)) +
           "\" stroke=\"#e0e0e0\"/>\n";
    out += text(left - 6, fr.sy(f) + 4, generalText(f), "end");
  }
  out += "<rect x=\"" + px(left) + "\" y=\"" + px(high) + "\" width=\"" + px(right - left) + "\" height=\"" +
         px(bottom - high) + "\" fill=\"none\" stroke=\"#000\"/>\n";
  out += text((left + right) / 2, bottom + 36, "x of the stop position (m)");
  // The rotation is about the text's own anchor point, so the label turns in place at the left
  // margin.
  out += "<text x=\"" + px(18) + "\" y=\"" + px((bottom + high) / 2) + "\" font-size=\"12\" text-anchor=\"middle\" "
         "transform=\"rotate(-90 " + px(18) + " " + px((bottom + high) / 2) + ")\">fraction stopped at or before x</text>\n";
  if (!p.best.empty())
    out += "<path d=\"" + stepPath(fr, p.best) + "\" fill=\"none\" stroke=\"#d62728\" stroke-width=\"1.5\"/>\n";
  if (!p.heldOut.empty())
    out += "<path d=\"" + stepPath(fr, p.heldOut) +
           "\" fill=\"none\" stroke=\"#555\" stroke-width=\"1.5\" stroke-dasharray=\"5 3\"/>\n";
  out += "<path d=\"" + stepPath(fr, p.observed) + "\" fill=\"none\" stroke=\"#000\" stroke-width=\"2\"/>\n";
  // Legend, low on the right, where a distribution of stop positions has
  // already risen.
  const int keys = 1 + !p.heldOut.empty() + !p.best.empty() + (p.band.candidates > 0);
  // Places the first key so that the last always ends 12 px above the axis: four keys start at
  // bottom - 60, one at bottom - 12.
  double ly = bottom - 12 - 16.0 * (keys - 1);
  const double lx = right - 230;
  // Each call draws at the current ly and moves it down 16 px, so call order is the order in the
  // legend, and the number of calls must match keys above.
  auto key = [&](const std::string& colour, const char* dash, double widthPx, const std::string& label) {
    std::string k = "<line x1=\"" + px(lx) + "\" y1=\"" + px(ly) + "\" x2=\"" + px(lx + 24) + "\" y2=\"" + px(ly) +
                    "\" stroke=\"" + colour + "\" stroke-width=\"" + px(widthPx) + "\"" +
                    (dash ? std::string(" stroke-dasharray=\"") + dash + "\"" : std::string()) + "/>\n" +
                    text(lx + 30, ly + 4, label, "start", 11);
    ly += 16;
    return k;
  };
  out += key("#000", nullptr, 2, "observed (" + std::to_string(p.observed.size()) + " blocks)");
  if (!p.heldOut.empty()) out += key("#555", "5 3", 1.5, "held out (" + std::to_string(p.heldOut.size()) + " blocks)");
  if (!p.best.empty()) out += key("#d62728", nullptr, 1.5, "best candidate");
  if (p.band.candidates > 0)
    out += key("#9ecae1", nullptr, 8, "accepted candidates (" + std::to_string(p.band.candidates) + ")");
  return out + "</g>\n";
}

}  // namespace

std::string cdfPicture(const std::vector<CdfPanel>& panels) {
  // At least one panel high, so an empty list still gives a valid blank picture.
  const double height = kPanelHeight * static_cast<double>(std::max<size_t>(1, panels.size()));
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                    px(kWidth) + "\" height=\"" + px(height) + "\" viewBox=\"0 0 " + px(kWidth) + " " + px(height) +
                    "\" font-family=\"DejaVu Sans, Arial, sans-serif\">\n<rect width=\"100%\" height=\"100%\" "
                    "fill=\"#fff\"/>\n";
  for (size_t i = 0; i < panels.size(); ++i) out += panel(panels[i], kPanelHeight * static_cast<double>(i));
  return out + "</svg>\n";
}

}  // namespace cragwend
