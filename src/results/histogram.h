// SPDX-License-Identifier: GPL-3.0-or-later
// Histograms of the samples found at the analysis points: one procedure for
// the 25 members (five quantities at five analysis points), drawn onto the
// histogram surface with its bars, axes, ticks, value labels and titles.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/colours.h"

namespace cragwend {

struct Project;
struct AnalysisSummary;
class Host;
class PlotSurface;

// Rows of the histogram button grid, top to bottom.
enum class Quantity { Vertical, Horizontal, Angular, Absolute, Energy };

struct HistogramMember {
  Quantity quantity;
  int point;            // analysis point 1..5
  const char* button;   // its picture button on frmouputtoolbar ("Image15")
  const char* pressed;  // the pressed picture shown while the button is held
  const char* title;    // Label1 of frmhisto1
  const char* xtitle;   // x axis title
  Rgb bar;
};

// The member of a quantity at analysis point 1..5; null outside 1..5.
const HistogramMember* histogramMember(Quantity q, int point);
// The member whose button is named so; null when none is.
const HistogramMember* histogramMemberByButton(std::string_view button);
// Short key of a quantity for file and column names: vy, vx, w, vabs, ke.
const char* quantityKey(Quantity q);

// The range and bins of one histogram. Velocities use bins 1 wide, kinetic
// energy bins 100 kJ wide; bins are half-open, [from, to), so every sample
// falls in exactly one bin.
struct HistogramLayout {
  double min = 0, max = 0;  // extremes (kinetic energy: rounded to whole kJ)
  double L = 0, U = 0;      // lower and upper end of the range
  double R = 0;             // U - L
  double w = 1;             // bin width
  double u = 2;             // x tick step
  std::vector<std::int32_t> freq;  // freq[b - 1] for bin b = 1..nb
  std::int32_t maxf = 0;
  int nb() const { return static_cast<int>(freq.size()); }
};

// Range, bins and frequencies of the samples. Empty when there are no
// samples, or when the range would need more than 32767 bins or tick steps
// (samples far beyond any physical velocity or energy).
std::optional<HistogramLayout> histogramLayout(const std::vector<float>& samples, bool energy);

// The samples of a member from the last summary; empty when that summary
// has no such analysis point.
std::vector<float> histogramSamples(const AnalysisSummary& s, const HistogramMember& m);

// Draws a member onto surface and sets title. "No data " through the host
// when the point had no passage. True when the histogram was drawn (the
// window is then shown); false when it stopped, drawing nothing.
bool drawHistogramOn(const AnalysisSummary& s, const HistogramMember& m, PlotSurface& surface,
                     std::string& title, Host& host);

// The histogram button: draws the member into frmhisto1.
// The analysis points of the last run that have histograms (0 before a run).
int histogramPoints(const AnalysisSummary& sum);

bool drawHistogram(Project& p, Quantity q, int point);

}  // namespace cragwend
