// SPDX-License-Identifier: GPL-3.0-or-later
// Which columns of a surveyed profile's text are x and y, by what the header
// says they are and, where it names more than one candidate for x, by the
// data: a point number or code is never a co-ordinate; x is the distance
// along the profile (chainage, distance, station) or, in a cross-section,
// the offset from its line (whose chainage is then the same on every row);
// a column whose values are all one is no x. Plan co-ordinates (easting and
// northing) are no distance along a profile. Where the header cannot tell,
// the choice is refused naming the columns. A column the header calls
// material (or surface class) names the surface from each point on, and is
// no co-ordinate either.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace cragwend {

struct ColumnChoice {
  std::size_t x = 0, y = 1;
  std::optional<std::size_t> material;  // the column naming each point's surface material, if any
  std::string remark;  // "x from column 2 (Distance), y from column 4 (Elevation)"; empty without a header
};

// names: the header's fields (empty: no header); column(c): the values of
// column c on the data lines, empty where a line has none or it is not a
// number. False with the reason.
bool chooseSurveyColumns(const std::vector<std::string>& names,
                         const std::vector<std::vector<std::optional<double>>>& columns, ColumnChoice& out,
                         std::string& error);

}  // namespace cragwend
