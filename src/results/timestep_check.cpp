// SPDX-License-Identifier: GPL-3.0-or-later
// The comparison of a time-step check; see timestep_check.h.
#include "results/timestep_check.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "base/number_text.h"
#include "results/design_values.h"
#include "results/end_modes.h"
#include "results/net_statistics.h"

namespace cragwend {

namespace {

// A value as the tables write it: the single-precision form.
double asWritten(double v) { return static_cast<double>(static_cast<float>(v)); }

// The rows of one run, each with that run's value in atDt; compareRuns
// takes the second run's from there into atHalfDt.
class Rows {
 public:
  // Stores one figure of one run. The value goes through asWritten, so both runs are compared as
  // the rounded numbers the tables show. An empty optional leaves atDt empty, which later reads as
  // "no value" rather than 0.
  void add(TimestepTable table, int item, float x, std::string quantity, std::string unit, std::string statistic,
           std::optional<double> value) {
    TimestepValue v;
    v.table = table;
    v.item = item;
    v.x = x;
    v.quantity = std::move(quantity);
    v.unit = std::move(unit);
    v.statistic = std::move(statistic);
    if (value) v.atDt = asWritten(*value);
    rows.push_back(std::move(v));
  }
  std::vector<TimestepValue> rows;
};

// A part in per cent of the whole: 13 of 40 gives 32.5. Starting from 100.0 keeps the arithmetic
// in floating point, and a whole of 0 gives no value instead of a division by zero.
std::optional<double> share(int part, int whole) {
  if (whole <= 0) return std::nullopt;
  return 100.0 * part / whole;
}

// The run's own rows use item 0 and x 0 as fillers; timestepCells leaves both blank for them.
void addRun(Rows& out, const ComparedRun& r) {
  const auto row = [&](const char* quantity, const char* unit, const char* statistic, double value) {
    out.add(TimestepTable::Run, 0, 0, quantity, unit, statistic, value);
  };
  row("dt", "s", "value", r.dt);
  row("max_array_size", "steps", "value", r.maxarray);
  const EndModeCounts& c = r.design.endModes;
  // The total and the end counts below share the quantity "rocks", so only the statistic key tells
  // them apart in keyOf.
  row("rocks", "rocks", "dropped", c.rocks);
  for (int e = 0; e < kRockEnds; ++e)
    row("rocks", "rocks", rockEndKey(static_cast<RockEnd>(e)), c.ends[static_cast<size_t>(e)]);
}

// The statistics of designCells, in the order of designColumns' keys.
void addPoint(Rows& out, const PointDesignValues& v) {
  for (DesignQuantity q : kAllDesignQuantities) {
    const SampleStats& s = v.of(q);
    // Without samples a statistic has no value; a 0 here would pass for a measured one. The counts
    // in the list below stay real values even when they are 0.
    const auto stat = [&](double x) { return s.count > 0 ? std::optional<double>(x) : std::nullopt; };
    const std::optional<double> values[] = {s.count,        share(s.count, v.dropped),
                                            v.passages,     stat(s.mean),
                                            stat(s.stddev), stat(s.p50),
                                            stat(s.p90),    stat(s.p95),
                                            stat(s.p98),    stat(s.max)};
    const std::vector<DesignColumn>& columns = designColumns();
    // Values and columns are paired by position alone, so a change in the order of designColumns
    // needs the same change in the list above. The loop stops at the shorter of the two.
    for (size_t i = 0; i < columns.size() && i < std::size(values); ++i) {
      const std::string key = columns[i].key;
      // Only the three counting columns have units of their own; the other statistics carry the
      // unit of the quantity itself.
      const char* unit = key == "rocks_pct"   ? "%"
                         : key == "rocks"     ? "rocks"
                         : key == "crossings" ? "crossings"
                                              : designQuantityUnit(q);
      out.add(TimestepTable::Point, v.point, v.x, designQuantityKey(q), unit, key, values[i]);
    }
  }
}

// Count rows all have the quantity "rocks" and differ by key, while the statistics of height and
// energy repeat the same keys under their own quantity.
void addNet(Rows& out, const NetStatistics& n) {
  const auto count = [&](const char* key, const char* unit, std::optional<double> value) {
    out.add(TimestepTable::Net, n.net, n.xbase, "rocks", unit, key, value);
  };
  count("reached", "rocks", n.reached);
  count("reached_pct", "%", share(n.reached, n.dropped));
  count("caught", "rocks", n.caught);
  count("caught_upslope", "rocks", n.caughtUpslope);
  count("caught_downslope", "rocks", n.caughtDownslope);
  count("broke_through", "rocks", n.brokeThrough);
  count("flew_over", "rocks", n.flewOver);
  const auto stats = [&](const char* quantity, const char* unit, const SampleStats& s) {
    const std::pair<const char*, double> values[] = {{"mean", s.mean}, {"p50", s.p50}, {"p90", s.p90},
                                                     {"p95", s.p95},   {"p98", s.p98}, {"max", s.max}};
    // A net that no sample belongs to still gets its rows, just without values, so the two runs
    // produce matching rows even when only one of them has impacts.
    for (const auto& [key, value] : values)
      out.add(TimestepTable::Net, n.net, n.xbase, quantity, unit, key,
              s.count > 0 ? std::optional<double>(value) : std::nullopt);
  };
  stats("height", "m", n.height);
  stats("energy", "kJ", n.energy);
}

// Fixes the order of the comparison: run, points, nets. The warning and the CSV keep it. The
// explicit move is needed because a member of a local object would otherwise be copied on return.
std::vector<TimestepValue> rowsOf(const ComparedRun& r) {
  Rows out;
  addRun(out, r);
  for (const PointDesignValues& v : r.design.points) addPoint(out, v);
  for (const NetStatistics& n : r.design.nets) addNet(out, n);
  return std::move(out.rows);
}

using RowKey = std::tuple<int, int, std::string, std::string>;
// What makes a row of one run the same as a row of the other. The table is part of it because
// point 1 and net 1 share the item number; x and unit play no part in the match.
RowKey keyOf(const TimestepValue& v) { return {static_cast<int>(v.table), v.item, v.quantity, v.statistic}; }

const char* tableKey(TimestepTable t) {
  switch (t) {
    case TimestepTable::Run: return "run";
    case TimestepTable::Point: return "point";
    case TimestepTable::Net: return "net";
  }
  return "";
}

// Column captions may hold line breaks for the table headers; in a sentence they become spaces.
std::string oneLine(const char* caption) {
  std::string s = caption;
  std::replace(s.begin(), s.end(), '\n', ' ');
  return s;
}

// The caption of a point's statistic in the design values window.
std::string designCaption(const std::string& key) {
  for (const DesignColumn& c : designColumns())
    if (key == c.key) return oneLine(c.caption);
  return key;
}

// Turns a percentile key into its caption by dropping the "p": "p95" becomes "95%". A key that
// fits no case is returned unchanged.
std::string statisticCaption(const std::string& key) {
  if (key == "max") return "largest";
  if (key == "mean") return "mean";
  if (key.size() == 3 && key[0] == 'p') return key.substr(1) + "%";
  return key;
}

// The quantity is looked at first, since height and energy rows share keys such as "p95". Only the
// count rows are named by their statistic through netColumns.
std::string netCaption(const TimestepValue& v) {
  if (v.quantity == "height") return "height of impact (m), " + statisticCaption(v.statistic);
  if (v.quantity == "energy") return "energy at impact (kJ), " + statisticCaption(v.statistic);
  for (const NetColumn& c : netColumns())
    if (v.statistic == c.key) return oneLine(c.caption);
  return v.statistic;
}

// The time increment and the array size both have the statistic "value", so they are told apart by
// quantity; the rock counts after them by statistic.
std::string runCaption(const TimestepValue& v) {
  if (v.quantity == "dt") return "Time Increment (s)";
  if (v.quantity == "max_array_size") return "Max Array Size";
  if (v.statistic == "dropped") return "Rocks dropped";
  for (int e = 0; e < kRockEnds; ++e)
    if (v.statistic == rockEndKey(static_cast<RockEnd>(e)))
      return std::string("Rocks ") + rockEndText(static_cast<RockEnd>(e));
  return v.statistic;
}

std::string valueText(const std::optional<double>& v) { return v ? designNumberText(*v) : std::string(); }

std::string signedPct(double d) { return (d > 0 ? "+" : "") + designNumberText(d) + " %"; }

std::string rocksText(int n) { return std::to_string(n) + (n == 1 ? " rock" : " rocks"); }

}  // namespace

// The first run decides which rows there are and their order. The second run's rows are looked up
// by key, and a row without a match keeps atHalfDt empty.
std::vector<TimestepValue> compareRuns(const ComparedRun& atDt, const ComparedRun& atHalfDt) {
  std::vector<TimestepValue> out = rowsOf(atDt);
  std::map<RowKey, std::optional<double>> half;
  // rowsOf puts a run's figures in atDt whichever run it is given, so the half-step value is read
  // from atDt here.
  for (const TimestepValue& v : rowsOf(atHalfDt)) half[keyOf(v)] = v.atDt;
  for (TimestepValue& v : out)
    if (auto it = half.find(keyOf(v)); it != half.end()) v.atHalfDt = it->second;
  return out;
}

std::optional<double> differencePct(const TimestepValue& v) {
  if (!v.atDt || !v.atHalfDt) return std::nullopt;
  const double a = *v.atDt, b = *v.atHalfDt;
  // Tested before the division so that 0 against 0 counts as no change; the next line then only
  // meets a move away from 0.
  if (a == b) return 0.0;
  if (a == 0) return std::nullopt;
  // Dividing by the magnitude keeps the sign of the change for negative values: from -50 to -40
  // gives +20, and from 40 to 41 gives +2.5.
  return 100.0 * (b - a) / std::fabs(a);
}

bool overLimit(const TimestepValue& v) {
  if (v.table == TimestepTable::Run || v.statistic != "p95") return false;
  // With no value in either run nothing moved. Without this line the empty difference would be
  // taken below for an unbounded move. The limit itself is not over: 50 to 51 is exactly 2 % and
  // passes.
  if (!v.atDt && !v.atHalfDt) return false;
  const std::optional<double> d = differencePct(v);
  // A percentile of one run only, or one that leaves 0, has moved without bound.
  return !d || std::fabs(*d) > kTimestepLimitPct;
}

// The pointers refer to elements of c.values, so the check must outlive the result and its values
// must not be changed meanwhile.
std::vector<const TimestepValue*> movedPercentiles(const TimestepCheck& c) {
  std::vector<const TimestepValue*> out;
  for (const TimestepValue& v : c.values)
    if (overLimit(v)) out.push_back(&v);
  return out;
}

std::string timestepValueName(const TimestepValue& v) {
  switch (v.table) {
    case TimestepTable::Run: return runCaption(v);
    case TimestepTable::Point: {
      std::string quantity = v.quantity;
      // Replaces the stored key by the quantity's readable name; a key that matches none is shown
      // as it is.
      for (DesignQuantity q : kAllDesignQuantities)
        if (v.quantity == designQuantityKey(q)) quantity = designQuantityName(q);
      return "analysis point " + std::to_string(v.item) + " (x = " + generalText(v.x) + " m), " + quantity + ", " +
             designCaption(v.statistic);
    }
    case TimestepTable::Net: return "net " + std::to_string(v.item) + ", " + netCaption(v);
  }
  return {};
}

std::string timestepWarning(const TimestepCheck& c, size_t named) {
  const std::vector<const TimestepValue*> moved = movedPercentiles(c);
  if (moved.empty()) return {};
  // Clamps the request, so kNameAll, the largest size_t, means all of them, and both the loop and
  // the "more" count stay in range.
  named = std::min(named, moved.size());
  const std::string dt = generalText(c.dt), half = generalText(c.halfDt);
  std::string out = std::to_string(moved.size()) +
                    (moved.size() == 1 ? " 95th percentile moved" : " 95th percentiles moved") + " by more than " +
                    designNumberText(kTimestepLimitPct) + " % at half the time step" + (named > 0 ? ": " : "");
  for (size_t i = 0; i < named; ++i) {
    const TimestepValue& v = *moved[i];
    const std::optional<double> d = differencePct(v);
    // A side without a value reads "none", and the percentage in brackets is dropped when there is
    // no difference, as when a value leaves 0.
    out += (i > 0 ? "; " : "") + timestepValueName(v) + ": " + (v.atDt ? valueText(v.atDt) : "none") + " at " + dt +
           " s, " + (v.atHalfDt ? valueText(v.atHalfDt) : "none") + " at " + half + " s" +
           (d ? " (" + signedPct(*d) + ")" : "");
  }
  // With 5 moved and 3 named this adds "; and 2 more". When none is named there is no list to
  // continue, so it is left out.
  if (named > 0 && named < moved.size()) out += "; and " + std::to_string(moved.size() - named) + " more";
  return out +
         ". The design values depend on the time step: make \"Time Increment\" smaller (Options > Advanced) "
         "and check again.";
}

std::string timestepCheckLine(const TimestepCheck& c) {
  if (!c.available) return {};
  std::string out = "the same " + rocksText(c.rocks) + " dropped again at " + generalText(c.halfDt) +
                    " s with Max Array Size " + std::to_string(c.checkMaxarray);
  // Simulated time is steps times time increment. For example, 20000 steps at 0.01 s are 200 s,
  // while 32767 steps at 0.005 s are only about 163.8 s. The products are taken in double and
  // rounded once to single for the text.
  if (c.stepsCapped)
    out += " (not twice " + std::to_string(c.maxarray) + ": the step index counts to 32767, so the check's rocks had " +
           generalText(static_cast<float>(c.checkMaxarray * static_cast<double>(c.halfDt))) + " s instead of " +
           generalText(static_cast<float>(c.maxarray * static_cast<double>(c.dt))) + " s)";
  return out + ".";
}

std::string timestepVerdict(const TimestepCheck& c, size_t named) {
  if (!c.available) return {};
  const std::string warning = timestepWarning(c, named);
  if (!warning.empty()) return warning;
  // Reached only when no percentile is over the limit. One with a value in a single run would have
  // been, so those found here have a value in both.
  const bool any = std::any_of(c.values.begin(), c.values.end(), [](const TimestepValue& v) {
    return v.table != TimestepTable::Run && v.statistic == "p95" && (v.atDt || v.atHalfDt);
  });
  if (!any) return "There is no 95th percentile to compare: no rock reached an analysis point or an active net.";
  return "Every 95th percentile moved by " + designNumberText(kTimestepLimitPct) + " % or less.";
}

std::string timestepSummary(const TimestepCheck& c, size_t named) {
  if (!c.available) return {};
  return "Time-step check: " + timestepCheckLine(c) + " " + timestepVerdict(c, named);
}

// The order of these cells must match the header in timestepCheckCsv. Missing values become empty
// cells, which keeps them distinct from 0.
std::vector<std::string> timestepCells(const TimestepValue& v) {
  const std::optional<double> d = differencePct(v);
  return {tableKey(v.table),
          v.table == TimestepTable::Run ? std::string() : std::to_string(v.item),
          v.table == TimestepTable::Run ? std::string() : generalText(v.x),
          v.quantity,
          v.unit,
          v.statistic,
          valueText(v.atDt),
          valueText(v.atHalfDt),
          d ? designNumberText(*d) : std::string(),
          overLimit(v) ? "1" : "0"};
}

std::string timestepCheckCsv(const TimestepCheck& c) {
  std::string out = "table,item,x_m,quantity,unit,statistic,at_dt,at_half_dt,difference_pct,over_limit\n";
  for (const TimestepValue& v : c.values) {
    std::string row;
    // The row being empty marks the first cell, which works because that cell is the table's key
    // and not blank. Cells are joined without quotes, so keys and units must not contain a comma.
    for (const std::string& cell : timestepCells(v)) row += (row.empty() ? "" : ",") + cell;
    out += row + "\n";
  }
  return out;
}

}  // namespace cragwend
