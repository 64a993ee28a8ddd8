// SPDX-License-Identifier: GPL-3.0-or-later
// Histograms; see histogram.h.
//
// Range rules (Int is the floor). Velocities, bins w = 1:
//   L = Int(min) - 1;  U = Int(max) + 2 when max >= 0, 2 when -1 <= max < 0,
//   Int(max) + 1 when max < -1;  tick step u = Int(R / 5), at least 2.
// Kinetic energy (kJ), bins w = 100, extremes rounded to whole kJ:
//   L = 100 Int(min / 100) - 100;  U = 100 Int(max / 100) + 200 when max >= 0,
//   200 when -100 <= max < 0, 100 Int(max / 100) + 100 below;
//   u = 100 Int(R / 500), at least 200.
// With R = U - L the surface spans 1.2 R across (a margin of R / 10 each side)
// and 1.25 maxf up, 0.1 maxf above the highest bar and 0.15 maxf below the
// axis for the value labels. x ticks fall on multiples of u from 0 outwards,
// whatever L is. The axis titles carry the units: the quantity's along x,
// "Frequency" up the side; the x title stands under the value
// labels (3.4 tick lengths below the axis) so the two never meet.
#include "results/histogram.h"

#include <array>
#include <cmath>

#include "base/number_text.h"
#include "base/plot_surface.h"
#include "model/project.h"

namespace cragwend {

namespace {

constexpr double kMaxLoop = 32767;  // bins and tick steps, as a 16-bit loop counter allows

using M = HistogramMember;
constexpr Rgb kVerticalBar{0, 0, 192}, kHorizontalBar{255, 0, 0}, kAngularBar{0, 192, 0},
    kAbsoluteBar{192, 0, 192}, kEnergyBar{0, 0, 128};

const std::array<M, 25> kMembers{{
    {Quantity::Vertical, 1, "Image15", "Image16", "Analysis Point 1 Vertical Velocities (m/s)", "Vertical Velocity (m/s)", kVerticalBar},
    {Quantity::Vertical, 2, "Image17", "Image18", "Analysis Point 2 Vertical Velocities (m/s)", "Vertical Velocity (m/s)", kVerticalBar},
    {Quantity::Vertical, 3, "Image19", "Image20", "Analysis Point 3 Vertical Velocities (m/s)", "Vertical Velocity (m/s)", kVerticalBar},
    {Quantity::Vertical, 4, "Image21", "Image22", "Analysis Point 4 Vertical Velocities (m/s)", "Vertical Velocity (m/s)", kVerticalBar},
    {Quantity::Vertical, 5, "Image23", "Image24", "Analysis Point 5 Vertical Velocities (m/s)", "Vertical Velocity (m/s)", kVerticalBar},
    {Quantity::Horizontal, 1, "Image1", "Image2", "Analysis Point 1 Horizontal Velocities (m/s)", "Horizontal Velocity (m/s)", kHorizontalBar},
    {Quantity::Horizontal, 2, "Image3", "Image4", "Analysis Point 2 Horizontal Velocities (m/s)", "Horizontal Velocity (m/s)", kHorizontalBar},
    {Quantity::Horizontal, 3, "Image5", "Image6", "Analysis Point 3 Horizontal Velocities (m/s)", "Horizontal Velocity (m/s)", kHorizontalBar},
    {Quantity::Horizontal, 4, "Image7", "Image8", "Analysis Point 4 Horizontal Velocities (m/s)", "Horizontal Velocity (m/s)", kHorizontalBar},
    {Quantity::Horizontal, 5, "Image9", "Image10", "Analysis Point 5 Horizontal Velocities (m/s)", "Horizontal Velocity (m/s)", kHorizontalBar},
    {Quantity::Angular, 1, "Image11", "Image12", "Analysis Point 1 Angular Velocities (Rad/s)", "Angular Velocity (Rad/s)", kAngularBar},
    {Quantity::Angular, 2, "Image13", "Image14", "Analysis Point 2 Angular Velocities (Rad/s)", "Angular Velocity (rad/s)", kAngularBar},
    {Quantity::Angular, 3, "Image25", "Image26", "Analysis Point 3 Angular Velocities (Rad/s)", "Angular Velocity (Rad/s)", kAngularBar},
    {Quantity::Angular, 4, "Image27", "Image28", "Analysis Point 4 Angular Velocities (Rad/s)", "Angular Velocity (Rad/s)", kAngularBar},
    {Quantity::Angular, 5, "Image29", "Image30", "Analysis Point 5 Angular  Velocities (Rad/s)", "Angular Velocity (Rad/s)", kAngularBar},
    {Quantity::Absolute, 1, "Image31", "Image32", "Analysis Point 1 Absolute Velocities (m/s)", "Absolute Velocity (m/s)", kAbsoluteBar},
    {Quantity::Absolute, 2, "Image33", "Image34", "Analysis Point 2 Absolute Velocities (m/s)", "Absolute Velocity (m/s)", kAbsoluteBar},
    {Quantity::Absolute, 3, "Image35", "Image36", "Analysis Point 3 Absolute Velocities (m/s)", "Absolute Velocity (m/s)", kAbsoluteBar},
    {Quantity::Absolute, 4, "Image37", "Image38", "Analysis Point 4 Absolute Velocities (m/s)", "Absolute Velocity (m/s)", kAbsoluteBar},
    {Quantity::Absolute, 5, "Image39", "Image40", "Analysis Point 5 Absolute Velocities (m/s)", "Absolute Velocity (m/s)", kAbsoluteBar},
    {Quantity::Energy, 1, "Image41", "Image42", "Analysis Point 1 Kinetic Energy (KJ)", "Kinetic energy (KJ)", kEnergyBar},
    {Quantity::Energy, 2, "Image43", "Image44", "Analysis Point 2 Kinetic Energy (KJ)", "Kinetic energy (KJ)", kEnergyBar},
    {Quantity::Energy, 3, "Image45", "Image46", "Analysis Point 3 Kinetic Energy (KJ)", "Kinetic energy (KJ)", kEnergyBar},
    {Quantity::Energy, 4, "Image47", "Image48", "Analysis Point 4 Kinetic Energy (KJ)", "Kinetic energy (KJ)", kEnergyBar},
    {Quantity::Energy, 5, "Image49", "Image50", "Analysis Point 5 Kinetic Energy (KJ)", "Kinetic energy (KJ)", kEnergyBar},
}};


std::string indexed(const char* name, int j) { return std::string(name) + "(" + std::to_string(j) + ")"; }

float f(double v) { return static_cast<float>(v); }

void velocityExtremes(const std::vector<float>& samples, HistogramLayout& h) {
  float mn = 999999.0f, mx = -999999.0f;
  for (float s : samples) {
    if (s > mx) mx = s;
    if (mn > s) mn = s;
  }
  h.min = mn;
  h.max = mx;
}

// Each sample that replaces an extreme is stored rounded to whole kJ.
void energyExtremes(const std::vector<float>& samples, HistogramLayout& h) {
  double mn = 999999999.0, mx = -999999999.0;
  for (float s : samples) {
    if (s > mx) mx = std::nearbyint(static_cast<double>(s));
    if (mn > s) mn = std::nearbyint(static_cast<double>(s));
  }
  h.min = mn;
  h.max = mx;
}

void velocityRange(HistogramLayout& h) {
  h.w = 1;
  h.L = std::floor(h.min) - 1;
  if (h.max >= 0) h.U = std::floor(h.max) + 2;
  else if (h.max >= -1) h.U = 2;
  else h.U = std::floor(h.max) + 1;
  h.R = h.U - h.L;
  h.u = std::max(2.0, std::floor(h.R / 5));
}

void energyRange(HistogramLayout& h) {
  h.w = 100;
  h.L = 100 * std::floor(h.min / 100) - 100;
  if (h.max >= 0) h.U = 100 * std::floor(h.max / 100) + 200;
  else if (h.max >= -100) h.U = 200;
  else h.U = 100 * std::floor(h.max / 100) + 100;
  h.R = h.U - h.L;
  h.u = std::max(200.0, 100 * std::floor(h.R / 500));
}

// Bin b (0-based) holds [L + b w, L + (b + 1) w).
void countBins(const std::vector<float>& samples, HistogramLayout& h, int nb) {
  h.freq.assign(static_cast<size_t>(nb), 0);
  for (float sf : samples) {
    const double s = sf;
    if (!(s >= h.L && s < h.U)) continue;
    auto b = static_cast<int>(std::floor((s - h.L) / h.w));
    while (b > 0 && s < h.L + b * h.w) --b;
    while (b < nb - 1 && s >= h.L + (b + 1) * h.w) ++b;
    if (b < 0 || b >= nb) continue;
    h.maxf = std::max(h.maxf, ++h.freq[static_cast<size_t>(b)]);
  }
}

void drawBarsAndAxes(PlotSurface& s, const HistogramLayout& h, Rgb bar) {
  for (int b = 1; b <= h.nb(); ++b) {
    const float x1 = f(h.L + (b - 1) * h.w), x2 = f(h.L + b * h.w);
    const auto top = static_cast<float>(h.freq[static_cast<size_t>(b - 1)]);
    s.filledBox(x1, 0, x2, top, bar);
    s.box(x1, 0, x2, top, colour::black);
  }
  const float mf = f(h.maxf + 0.05);
  s.line(f(h.L), 0, f(h.U), 0);
  s.line(0, 0, 0, mf);
  s.line(f(h.L), 0, f(h.L), mf);
}

void drawXTicksAndLabels(PlotSurface& s, const HistogramLayout& h, float t) {
  for (double x = 0; x <= h.U; x += h.u) s.line(f(x), 0, f(x), t);
  for (double x = 0; x >= h.L; x -= h.u) s.line(f(x), 0, f(x), t);
  auto show = [&](int j, double v) { s.setLabel(indexed("Label", j), wholeText(v), f(v), t); };
  if (h.U >= 0 && h.L <= 0) {
    for (int j = 0; j <= 5 && j * h.u <= h.U; ++j) show(j, j * h.u);
    for (int j = 6; j <= 10 && -(j - 5) * h.u >= h.L; ++j) show(j, -(j - 5) * h.u);
  }
  // From L upwards; these need not sit on the ticks.
  auto fromL = [&] {
    int j = 0;
    for (double v = h.L; v <= h.U && j <= 10; v += h.u) show(j++, v);
  };
  if (h.L >= 0 && h.U > 0) fromL();
  if (h.L < 0 && h.U <= 0) fromL();
}

void drawYTicksAndLabels(PlotSurface& s, const HistogramLayout& h) {
  const double B = std::max(1.0, std::floor(h.maxf / 5.0));
  for (double y = 0; y <= h.maxf; y += B) s.line(f(h.L - 0.024 * h.R), f(y), f(h.L), f(y));
  for (int j = 0; j <= 10 && j * B <= h.maxf; ++j)
    s.setLabel(indexed("Labelz", j), wholeText(j * B), f(h.L - 0.06 * h.R), f(j * B));
}

}  // namespace

const HistogramMember* histogramMember(Quantity q, int point) {
  for (const M& m : kMembers)
    if (m.quantity == q && m.point == point) return &m;
  return nullptr;
}

const HistogramMember* histogramMemberByButton(std::string_view button) {
  for (const M& m : kMembers)
    if (button == m.button) return &m;
  return nullptr;
}

const char* quantityKey(Quantity q) {
  switch (q) {
    case Quantity::Vertical: return "vy";
    case Quantity::Horizontal: return "vx";
    case Quantity::Angular: return "w";
    case Quantity::Absolute: return "vabs";
    case Quantity::Energy: return "ke";
  }
  return "";
}

std::optional<HistogramLayout> histogramLayout(const std::vector<float>& samples, bool energy) {
  if (samples.empty()) return std::nullopt;
  HistogramLayout h;
  if (energy) {
    energyExtremes(samples, h);
    energyRange(h);
  } else {
    velocityExtremes(samples, h);
    velocityRange(h);
  }
  const double nb = h.R / h.w;
  if (!std::isfinite(nb) || nb > kMaxLoop || std::max(std::abs(h.L), std::abs(h.U)) / h.u > kMaxLoop)
    return std::nullopt;
  countBins(samples, h, std::max(0, static_cast<int>(nb)));
  return h;
}

std::vector<float> histogramSamples(const AnalysisSummary& s, const HistogramMember& m) {
  if (!s.available || !s.ncrossings.has(m.point)) return {};
  const SampleTable* table = nullptr;
  switch (m.quantity) {
    case Quantity::Vertical: table = &s.vycross; break;
    case Quantity::Horizontal: table = &s.vxcross; break;
    case Quantity::Angular: table = &s.wcross; break;
    case Quantity::Absolute: table = &s.vabscross; break;
    case Quantity::Energy: table = &s.kecross; break;
  }
  std::vector<float> out;
  for (int i = 1; i <= s.ncrossings(m.point); ++i) out.push_back((*table)(i, m.point));
  return out;
}

bool drawHistogramOn(const AnalysisSummary& sum, const HistogramMember& m, PlotSurface& s, std::string& title,
                     Host& host) {
  if (!sum.available || !sum.ncrossings.has(m.point)) return false;  // no such point in the last run
  if (sum.ncrossings(m.point) == 0) {
    host.message("No data ");
    return false;
  }
  title = m.title;
  const auto h = histogramLayout(histogramSamples(sum, m), m.quantity == Quantity::Energy);
  if (!h || h->maxf == 0) return false;
  if (!s.setScale(f(h->L - 0.1 * h->R), f(1.1 * h->maxf), f(1.2 * h->R), f(-1.25 * h->maxf))) return false;
  s.clear();
  s.hideAllLabels();
  drawBarsAndAxes(s, *h, m.bar);
  const float t = f(-0.025 * h->maxf);  // tick length: 2% of the surface height, below the axis
  drawXTicksAndLabels(s, *h, t);
  drawYTicksAndLabels(s, *h);
  // Each sample is one passage over the point, so a rock that comes back
  // over it is counted again: the bars count crossings, not rocks.
  s.setLabel("ytitle", "Frequency", f(h->L - 0.06 * h->R), f(1.05 * h->maxf));
  // Under the value labels, where the margin below the axis ends, so that
  // the title never runs into a number however small the window.
  s.setLabel("xtitle", m.xtitle, f(h->U), f(3.4 * t), true);
  return true;
}

int histogramPoints(const AnalysisSummary& sum) {
  if (!sum.available) return 0;
  int n = 0;
  while (n < 5 && sum.ncrossings.has(n + 1)) ++n;
  return n;
}

bool drawHistogram(Project& p, Quantity q, int point) {
  const HistogramMember* m = histogramMember(q, point);
  if (!m) return false;
  return drawHistogramOn(p.summary, *m, p.surfaces.frmhisto1_pichisto1, p.summary.titles.frmhisto1_Label1, p.host());
}

}  // namespace cragwend
