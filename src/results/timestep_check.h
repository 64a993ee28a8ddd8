// SPDX-License-Identifier: GPL-3.0-or-later
// The comparison of a time-step check: the design values of a run (at its
// time increment dt) beside those of the same rocks dropped again at dt / 2,
// and the warning where a 95th percentile, the value a barrier is sized
// with, moves by more than 2 %.
//
// The rows are every value of design.csv (per analysis point and quantity:
// rocks, rocks_pct, crossings, mean, std, p50, p90, p95, p98, max) and of
// nets.csv (per net: the rock counts, then the statistics of the height and
// of the energy at impact), after rows of the run itself: the time
// increment, Max Array Size, the rocks dropped and how they ended. Each value
// is the one the tables write (rounded to single precision), so the
// difference can be computed again from timestep_check.csv:
//   difference (%) = 100 (at dt/2 - at dt) / |at dt|,
// 0 when both are 0, and none when the value at dt is 0 and the other is
// not, or when either run has no value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/design_record.h"
#include "model/timestep_check.h"

namespace cragwend {

// A 95th percentile that moves by more than this (per cent) is named in the
// warning.
inline constexpr double kTimestepLimitPct = 2.0;

// One of the two runs: its design record, time increment (s) and Max Array Size.
struct ComparedRun {
  const DesignRecord& design;
  float dt = 0;
  std::int32_t maxarray = 0;
};

// The rows of the comparison, in the order described above. The two records
// are of the same project, so their points and nets match; a row either run
// lacks has no value there.
std::vector<TimestepValue> compareRuns(const ComparedRun& atDt, const ComparedRun& atHalfDt);

// The difference of a row in per cent, as defined above.
std::optional<double> differencePct(const TimestepValue& v);

// A 95th percentile (of a design quantity, of a net's heights or energies)
// whose difference is beyond kTimestepLimitPct, or that has a value in only
// one run, or that moves away from 0.
bool overLimit(const TimestepValue& v);

// The rows overLimit names, in table order.
std::vector<const TimestepValue*> movedPercentiles(const TimestepCheck& c);

// "analysis point 2 (x = 95 m), Kinetic energy (kJ), 95%" or "net 1, energy
// at impact (kJ), 95%": what a row is, for the warning and the window.
std::string timestepValueName(const TimestepValue& v);

// The warning of a check: empty when no 95th percentile moved beyond the
// limit; otherwise the number of them, the first `named` each named with its
// two values and difference (and how many more there are), and what to do.
inline constexpr size_t kNameAll = static_cast<size_t>(-1);
std::string timestepWarning(const TimestepCheck& c, size_t named = kNameAll);

// What a check ran, "the same 40 rocks dropped again at 0.005 s with Max
// Array Size 10000.", and where doubling that did not fit the step index,
// the simulated time the check's rocks had instead of the run's.
std::string timestepCheckLine(const TimestepCheck& c);
// The warning, or that every 95th percentile stayed within the limit, or
// that there was none to compare.
std::string timestepVerdict(const TimestepCheck& c, size_t named = kNameAll);
// A line or two on a check for the run window and the runner: the two
// above, naming the first three values that moved.
std::string timestepSummary(const TimestepCheck& c, size_t named = 3);

// The texts of a row's columns as timestep_check.csv writes them: table,
// item, x_m, quantity, unit, statistic, at_dt, at_half_dt, difference_pct,
// over_limit.
std::vector<std::string> timestepCells(const TimestepValue& v);
// timestep_check.csv: the header and one row per value of the comparison.
std::string timestepCheckCsv(const TimestepCheck& c);

}  // namespace cragwend
