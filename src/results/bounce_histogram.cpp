// SPDX-License-Identifier: GPL-3.0-or-later
// Bounce height histogram; see bounce_histogram.h.
//
// With R = U - L the surface spans 1.25 R across and 1.5 maxf up: a margin
// of 0.15 R on the left for the counts and R / 10 on the right, 0.2 maxf
// above the highest bar for the count title and 0.3 maxf below the axis for
// the heights and their title. The picture is often small (a corner of the
// design values window), so the margins are wider than the other
// histograms' and the titles stand apart from the numbers and the bars:
// the count title along the top edge, the height title under the heights.
//
// Fractions of the surface height below the axis: the heights' labels
// start at 1.7 % (t), the title at 10 % (0.15 maxf); a label about 14
// pixels high thus clears the numbers from a surface of about 180 pixels.
#include "results/bounce_histogram.h"

#include <algorithm>
#include <cmath>
#include "base/number_text.h"

#include "base/plot_surface.h"
#include "results/design_values.h"
#include "results/histogram.h"

namespace cragwend {

namespace {

float f(double v) { return static_cast<float>(v); }


std::string indexed(const char* name, int j) { return std::string(name) + "(" + std::to_string(j) + ")"; }

void drawBars(PlotSurface& s, const HistogramLayout& h) {
  for (int b = 1; b <= h.nb(); ++b) {
    const float x1 = f(h.L + (b - 1) * h.w), x2 = f(h.L + b * h.w);
    const auto top = static_cast<float>(h.freq[static_cast<size_t>(b - 1)]);
    s.filledBox(x1, 0, x2, top, colour::teal);
    s.box(x1, 0, x2, top, colour::black);
  }
  const float mf = f(h.maxf + 0.05);
  s.line(f(h.L), 0, f(h.U), 0);
  if (h.L <= 0 && h.U >= 0) s.line(0, 0, 0, mf);
  s.line(f(h.L), 0, f(h.L), mf);
}

// Ticks on the multiples of u, each labelled with its value.
void drawXAxis(PlotSurface& s, const HistogramLayout& h, float t) {
  int j = 0;
  for (double x = h.u * std::ceil(h.L / h.u); x <= h.U && j <= 20; x += h.u, ++j) {
    s.line(f(x), 0, f(x), t);
    s.setLabel(indexed("Label", j), wholeText(x), f(x), t);
  }
}

// Counts beside ticks on the left axis; each label's top is half a line
// above its tick so the number stands level with it.
void drawYAxis(PlotSurface& s, const HistogramLayout& h) {
  const double B = std::max(1.0, std::floor(h.maxf / 5.0));
  for (int j = 0; j <= 10 && j * B <= h.maxf; ++j) {
    s.line(f(h.L - 0.03 * h.R), f(j * B), f(h.L), f(j * B));
    s.setLabel(indexed("Labelz", j), wholeText(j * B), f(h.L - 0.12 * h.R), f(j * B + 0.04 * h.maxf));
  }
}

}  // namespace

std::string bounceHistogramTitle(int point) {
  return "Analysis Point " + std::to_string(point) + " Bounce Height (m)";
}

bool drawBounceHistogramOn(const PointDesignValues& v, PlotSurface& s) {
  const auto h = histogramLayout(v.bounce, false);
  if (!h || h->maxf == 0) return false;
  const double left = h->L - 0.15 * h->R, top = 1.2 * h->maxf;
  if (!s.setScale(f(left), f(top), f(1.25 * h->R), f(-1.5 * h->maxf))) return false;
  s.clear();
  s.hideAllLabels();
  drawBars(s, *h);
  const float t = f(-0.025 * h->maxf);
  drawXAxis(s, *h, t);
  drawYAxis(s, *h);
  // One height per rock that reached the point (its largest there).
  s.setLabel("ytitle", "Frequency (rocks)", f(left + 0.02 * h->R), f(top - 0.03 * h->maxf));
  s.setLabel("xtitle", designQuantityName(DesignQuantity::BounceHeight), f(h->U), f(-0.15 * h->maxf), true);
  return true;
}

}  // namespace cragwend
