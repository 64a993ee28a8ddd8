// SPDX-License-Identifier: GPL-3.0-or-later
// The columns of a survey; see survey_columns.h.
#include "files/survey_columns.h"

#include <cctype>

namespace cragwend {

namespace {

// A column name as compared: lower case, without quotes, blanks and a unit
// in brackets ("Elevation (m)" is "elevation").
std::string columnName(const std::string& field) {
  std::string s;
  for (char c : field) {
    if (c == '(' || c == '[') break;
    if (c == '"' || c == ' ' || c == '_' || c == '.' || c == '/') continue;
    s += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return s;
}

bool oneOf(const std::string& name, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (name == n) return true;
  return false;
}

enum class Meaning { Other, Label, Material, Along, Offset, Plan, Height };

Meaning meaningOf(const std::string& field) {
  const std::string n = columnName(field);
  if (oneOf(n, {"point", "pt", "pointno", "pointnumber", "ptno", "pointid", "no", "nr", "number", "num", "id",
                "code", "pointcode", "name", "desc", "description", "label", "remark", "comment"}))
    return Meaning::Label;
  if (oneOf(n, {"material", "mat", "surface", "surfaceclass", "class"})) return Meaning::Material;
  if (oneOf(n, {"x", "chainage", "ch", "chain", "distance", "dist", "station", "sta", "stn", "along"}))
    return Meaning::Along;
  if (oneOf(n, {"offset", "off", "os"})) return Meaning::Offset;
  if (oneOf(n, {"easting", "east", "e", "northing", "north", "n"})) return Meaning::Plan;
  if (oneOf(n, {"y", "z", "elevation", "elev", "el", "height", "level", "rl", "altitude", "alt"})) return Meaning::Height;
  return Meaning::Other;
}

// Every value of the column is the same (and there are at least two).
bool constant(const std::vector<std::optional<double>>& values) {
  std::optional<double> first;
  int seen = 0;
  for (const auto& v : values) {
    if (!v) continue;
    if (seen++ == 0) first = v;
    else if (*v != *first) return false;
  }
  return seen >= 2;
}

std::string quoted(const std::vector<std::string>& names, const std::vector<std::size_t>& cols) {
  std::string out;
  for (std::size_t i = 0; i < cols.size(); ++i)
    out += (i == 0 ? "" : i + 1 == cols.size() ? " and " : ", ") + ("\"" + names[cols[i]] + "\"");
  return out;
}

}  // namespace

bool chooseSurveyColumns(const std::vector<std::string>& names,
                         const std::vector<std::vector<std::optional<double>>>& columns, ColumnChoice& out,
                         std::string& error) {
  out = ColumnChoice{};
  if (names.empty()) return true;  // no header: the first two columns
  std::vector<std::size_t> along, plan;
  std::optional<std::size_t> y;
  std::vector<Meaning> meaning;
  for (std::size_t i = 0; i < names.size(); ++i) {
    meaning.push_back(meaningOf(names[i]));
    if (meaning[i] == Meaning::Along || meaning[i] == Meaning::Offset) along.push_back(i);
    if (meaning[i] == Meaning::Plan) plan.push_back(i);
    if (meaning[i] == Meaning::Height && !y) y = i;
    if (meaning[i] == Meaning::Material && !out.material) out.material = i;
  }
  const auto values = [&columns](std::size_t c) {
    return c < columns.size() ? columns[c] : std::vector<std::optional<double>>{};
  };
  std::optional<std::size_t> x;
  std::vector<std::size_t> varying;
  for (std::size_t c : along)
    if (!constant(values(c))) varying.push_back(c);
  if (varying.size() == 1) {
    x = varying[0];
  } else if (varying.size() > 1) {
    error = "the columns " + quoted(names, varying) +
            " all vary, and a profile has one x: keep the distance along the profile and remove the others";
    return false;
  } else if (!along.empty()) {
    x = along[0];  // every candidate is constant: the profile's check refuses it
  } else if (!plan.empty()) {
    error = "the header names " + quoted(names, plan) +
            ", co-ordinates in plan, and no distance along the profile: give a column of chainage (or distance, "
            "or the offset of a cross-section)";
    return false;
  }
  // What the header does not name is the first column that is neither a
  // label nor the other co-ordinate.
  const auto firstFree = [&](std::optional<std::size_t> taken) -> std::optional<std::size_t> {
    for (std::size_t i = 0; i < names.size(); ++i)
      if (meaning[i] != Meaning::Label && meaning[i] != Meaning::Material && meaning[i] != Meaning::Plan &&
          (!taken || i != *taken))
        return i;
    return std::nullopt;
  };
  if (!x && !y) {
    // A header of names none of which says what it holds ("a b"): the
    // first two columns, as without a header, unless they are labels.
    const auto first = firstFree(std::nullopt);
    const auto second = first ? firstFree(first) : std::nullopt;
    if (!first || !second) {
      error = "the header names no column of x or y (chainage and elevation)";
      return false;
    }
    x = first, y = second;
  }
  if (!x) x = firstFree(y);
  if (!y) y = firstFree(x);
  if (!x || !y) {
    error = "the header names no column of " + std::string(!x ? "x (chainage)" : "y (elevation)") +
            " beside the labels";
    return false;
  }
  out.x = *x;
  out.y = *y;
  out.remark = "x from column " + std::to_string(*x + 1) + " (" + names[*x] + "), y from column " +
               std::to_string(*y + 1) + " (" + names[*y] + ")";
  if (out.material)
    out.remark += ", materials from column " + std::to_string(*out.material + 1) + " (" + names[*out.material] + ")";
  return true;
}

}  // namespace cragwend
