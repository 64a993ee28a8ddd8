// SPDX-License-Identifier: GPL-3.0-or-later
// What was observed of past rockfalls or test blocks: OBS.csv.
//
// A comma-separated table with a header line naming its columns, one row
// per observed block:
//   x_stop_m      where the block stopped, m (the column is required; a
//                 row may leave it empty when it is a passage row only)
//   holdout       1 keeps the row out of the fit, to see how well the fit
//                 predicts it; 0 or empty fits it
//   mass_kg       the block's mass, kept with the observation and reported
//   point_x_m     a passage row: the line x = point_x_m where the block was
//                 measured, with one or more of
//   height_m      its height above the slope there, m
//   velocity_m_s  its speed there, m/s
//   energy_kj     its kinetic energy there, kJ
//   profile       which profile of a corridor the row belongs to
// Blank lines and lines starting with '#' are skipped; a field may be
// quoted. A file that does not fit is refused naming the line and column.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cragwend {

struct ObservedBlock {
  int line = 0;                  // of the file, 1-based
  std::string profile;           // "" without a profile column
  std::optional<double> xStop;   // m
  bool holdout = false;
  std::optional<double> mass;    // kg
  std::optional<double> pointX;  // m: a passage
  std::optional<double> height, velocity, energy;  // m, m/s, kJ
};

struct Observations {
  std::vector<ObservedBlock> rows;
  bool hasProfileColumn = false;
  // The profile names of the rows, each once, in the order they first come.
  std::vector<std::string> profiles() const;
};

// The measurements at a line.
enum class PassageQuantity { Height, Velocity, Energy };
inline constexpr PassageQuantity kPassageQuantities[] = {PassageQuantity::Height, PassageQuantity::Velocity,
                                                        PassageQuantity::Energy};
const char* passageQuantityName(PassageQuantity q);  // "height", "velocity", "energy"
const char* passageQuantityUnit(PassageQuantity q);  // "m", "m/s", "kJ"
std::optional<double> passageValue(const ObservedBlock& b, PassageQuantity q);

// Larger files are refused before they are read.
inline constexpr std::size_t kMaxObservationsBytes = 64u << 20;

// Parses the text of OBS.csv, all or nothing; empty when it could be read,
// else what is wrong ("line 4, column x_stop_m: \"12,5\" is not a number").
std::string readObservations(std::string_view text, Observations& out);

}  // namespace cragwend
