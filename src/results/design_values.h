// SPDX-License-Identifier: GPL-3.0-or-later
// Design values at the analysis points, one sample per rock: each rock that
// passes a point gives, for each quantity, the largest value it had at its
// passages there (velocities and spin by magnitude), so "95th percentile"
// reads as "95 % of the rocks that reached the point". The table gives the
// rocks that reached the point (and what share of the rocks dropped they
// are), the mean, the standard deviation, the 50th, 90th, 95th and 98th
// percentiles (statistics.h gives the definitions) and the largest value;
// the crossings of the point, which count a rock again each time it passes
// back over, stand in a column of their own.
//
// The passages are those of the summary (summary.h): every stored step pair
// (s, s+1), s = 1 .. nsteps - 1, that passes the point's line, taking the
// values stored at step s. Besides the summary's five quantities each
// passage has a bounce height: the height of the rock's reference point
// above the slope directly beneath it at step s (bounce_height.h). A passage
// over no part of the slope (an analysis point beyond the profile's x range)
// has no bounce height, so that quantity may count fewer rocks.
//
// The columns are listed once (designColumns) and read by both the design
// values window and design.csv, so the two always show the same.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "model/design_tables.h"
#include "results/statistics.h"

namespace cragwend {

class RockResults;
struct SlopeState;


// "Horizontal velocity |vx| (m/s)" ... "Bounce height (m)".
const char* designQuantityName(DesignQuantity q);
// Column key: vx, vy, w, vabs, ke, bounce.
const char* designQuantityKey(DesignQuantity q);
// Unit of a quantity: m/s, rad/s, kJ, m.
const char* designQuantityUnit(DesignQuantity q);

// A column of a design table: its key in the file and its caption in the window.
struct DesignColumn {
  const char* key;
  const char* caption;
};

// The columns of a point's row per quantity: rocks, rocks_pct, crossings,
// mean, std, p50, p90, p95, p98, max.
const std::vector<DesignColumn>& designColumns();
// The texts of those columns for quantity q of point v; statistics empty
// where no rock gave the quantity a sample.
std::vector<std::string> designCells(const PointDesignValues& v, DesignQuantity q);


// The design values of rocks 1..rocks at each analysis point x (xpoints[i]
// is point i + 1), the slope being the one the rocks ran on. A rock counts
// as dropped when its end mode is 4 or 5. With include, only the rocks k it
// is true for count (the rocks of one rock type).
std::vector<PointDesignValues> computeDesignValues(const RockResults& results, int rocks, const SlopeState& slope,
                                                   const std::vector<float>& xpoints,
                                                   const std::function<bool(int)>& include = {});

// The design values of point (1-based) alone, as computeDesignValues gives
// them at [point - 1]; points of one run can be computed at the same time.
PointDesignValues designValuesAt(const RockResults& results, int rocks, const SlopeState& slope,
                                 const std::vector<float>& xpoints, int point,
                                 const std::function<bool(int)>& include = {});

// The text of a design value in the windows and the files: the general
// number text of the value rounded to single precision, as the model stores
// its results ("12.5", "-0.25", "1E-05").
std::string designNumberText(double value);
// part of whole in per cent, as designNumberText writes it; empty when
// whole is 0.
std::string percentText(int part, int whole);

// design.csv: point,x_m,quantity,unit, then designColumns(); one row per
// point and quantity.
std::string designCsv(const std::vector<PointDesignValues>& points);

}  // namespace cragwend
