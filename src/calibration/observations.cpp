// SPDX-License-Identifier: GPL-3.0-or-later
// OBS.csv; see observations.h.
#include "calibration/observations.h"

#include <algorithm>
#include <cmath>

#include "base/number_text.h"
#include "base/text_lines.h"

namespace cragwend {

namespace {

// Turns the text of a comma-separated table into observed blocks, refusing the whole text at the
// first thing that does not fit. The header line fixes which Column each field position means;
// each later content line is split, matched by count against the header and read into one
// ObservedBlock. Helpers report trouble by throwing Bad, which readObservations catches and
// returns as text. The caller's Observations is assigned only after the last check has passed.
enum class Column { XStop, Holdout, Mass, PointX, Height, Velocity, Energy, Profile };

struct ColumnInfo {
  const char* name;
  Column column;
};

// Header names are lowercased before they are looked up, so the names here must be lowercase. A
// new column also needs a case in readRow and a mention in kColumnList.
constexpr ColumnInfo kColumns[] = {
    {"x_stop_m", Column::XStop},     {"holdout", Column::Holdout},         {"mass_kg", Column::Mass},
    {"point_x_m", Column::PointX},   {"height_m", Column::Height},         {"velocity_m_s", Column::Velocity},
    {"energy_kj", Column::Energy},   {"profile", Column::Profile},
};

const char* const kColumnList = "x_stop_m, holdout, mass_kg, point_x_m, height_m, velocity_m_s, energy_kj, profile";

struct Bad {
  std::string text;
};

// A line with k commas gives k + 1 fields. An empty field, even one after a closing comma, keeps
// its place, so the count can be held against the header.
std::vector<std::string> splitFields(std::string_view line) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    const size_t end = line.find(',', start);
    std::string f(trimBlanks(line.substr(start, end == std::string_view::npos ? end : end - start)));
    // Blanks are trimmed again inside the quotes. The length test keeps a lone quote character
    // from counting as both the opening and the closing one.
    if (f.size() >= 2 && f.front() == '"' && f.back() == '"') f = std::string(trimBlanks(f.substr(1, f.size() - 2)));
    out.push_back(std::move(f));
    if (end == std::string_view::npos) return out;
    start = end + 1;
  }
}

std::string where(int line, const char* column) { return "line " + std::to_string(line) + ", column " + column; }

// A number of the field; lo is the least it may be (none: any finite number).
std::optional<double> number(const std::string& text, int line, const char* column, std::optional<double> lo,
                             bool above) {
  // An empty field means not measured, which is different from 0, and it passes before the limit
  // is looked at.
  if (text.empty()) return std::nullopt;
  const auto v = strictNumber(text);
  if (!v || !std::isfinite(*v)) {
    const bool comma = text.find(',') != std::string::npos || text.find(';') != std::string::npos;
    throw Bad{where(line, column) + ": \"" + text + "\" is not a number" +
              (comma ? " (use a point as the decimal separator)" : "")};
  }
  // With above set the limit itself is refused: a mass of 0 fails, while a height of 0 is
  // accepted.
  if (lo && (above ? !(*v > *lo) : !(*v >= *lo)))
    throw Bad{where(line, column) + ": " + text + " must be " + (above ? "above " : "at least ") + generalText(*lo)};
  return v;
}

// The columns of the header line, each known and named once.
std::vector<Column> headerColumns(const std::vector<std::string>& names, int line) {
  std::vector<Column> out;
  for (size_t i = 0; i < names.size(); ++i) {
    std::string n = names[i];
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto it = std::find_if(std::begin(kColumns), std::end(kColumns), [&](const ColumnInfo& c) { return n == c.name; });
    const std::string at = "line " + std::to_string(line) + ", column " + std::to_string(i + 1);
    if (it == std::end(kColumns))
      throw Bad{at + ": unknown column \"" + names[i] + "\"; the columns are " + kColumnList};
    // Without this check a second column of the same kind would overwrite the first one's value in
    // readRow.
    if (std::find(out.begin(), out.end(), it->column) != out.end())
      throw Bad{at + ": the column " + it->name + " is named twice"};
    out.push_back(it->column);
  }
  if (std::find(out.begin(), out.end(), Column::XStop) == out.end())
    throw Bad{"line " + std::to_string(line) + ": the header has no column x_stop_m (the stop positions, m)"};
  return out;
}

const char* columnName(Column c) {
  for (const ColumnInfo& i : kColumns)
    if (i.column == c) return i.name;
  return "";
}

ObservedBlock readRow(const std::vector<Column>& columns, const std::vector<std::string>& fields, int line) {
  ObservedBlock b;
  b.line = line;
  for (size_t i = 0; i < columns.size(); ++i) {
    // The index is not checked here: readObservations has already made sure that the row has as
    // many fields as the header.
    const std::string& f = fields[i];
    const char* name = columnName(columns[i]);
    switch (columns[i]) {
      case Column::XStop: b.xStop = number(f, line, name, std::nullopt, false); break;
      case Column::Holdout:
        if (!f.empty() && f != "0" && f != "1") throw Bad{where(line, name) + ": \"" + f + "\" must be 0 or 1"};
        b.holdout = f == "1";
        break;
      case Column::Mass: b.mass = number(f, line, name, 0.0, true); break;
      case Column::PointX: b.pointX = number(f, line, name, std::nullopt, false); break;
      case Column::Height: b.height = number(f, line, name, 0.0, false); break;
      case Column::Velocity: b.velocity = number(f, line, name, 0.0, false); break;
      case Column::Energy: b.energy = number(f, line, name, 0.0, false); break;
      case Column::Profile: b.profile = f; break;
    }
  }
  // This asks whether the values were given, not whether they are nonzero, so a height of 0 counts
  // as measured.
  const bool measured = b.height || b.velocity || b.energy;
  if (b.pointX && !measured)
    throw Bad{"line " + std::to_string(line) + ": a passage row (point_x_m) needs height_m, velocity_m_s or energy_kj"};
  if (measured && !b.pointX)
    throw Bad{"line " + std::to_string(line) + ": height_m, velocity_m_s and energy_kj are measured at a line: "
              "give point_x_m"};
  if (!b.xStop && !b.pointX)
    throw Bad{where(line, "x_stop_m") + ": empty; a row needs a stop position or a passage (point_x_m)"};
  return b;
}

}  // namespace

// Without a profile column each row carries the name "", so the result is that one empty name, or
// nothing when there are no rows.
std::vector<std::string> Observations::profiles() const {
  std::vector<std::string> out;
  for (const ObservedBlock& b : rows)
    if (std::find(out.begin(), out.end(), b.profile) == out.end()) out.push_back(b.profile);
  return out;
}

// The last branch takes whatever is neither Height nor Velocity. A new quantity would pass for
// energy here and in the two functions below until each has a test for it.
const char* passageQuantityName(PassageQuantity q) {
  return q == PassageQuantity::Height ? "height" : q == PassageQuantity::Velocity ? "velocity" : "energy";
}

const char* passageQuantityUnit(PassageQuantity q) {
  return q == PassageQuantity::Height ? "m" : q == PassageQuantity::Velocity ? "m/s" : "kJ";
}

std::optional<double> passageValue(const ObservedBlock& b, PassageQuantity q) {
  return q == PassageQuantity::Height ? b.height : q == PassageQuantity::Velocity ? b.velocity : b.energy;
}

std::string readObservations(std::string_view text, Observations& out) {
  // A UTF-8 byte order mark would otherwise become part of the first header name.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  Observations obs;
  std::vector<Column> columns;
  bool haveHeader = false;
  try {
    forEachContentLine(text, [&](int lineNo, std::string_view line) {
      const std::vector<std::string> fields = splitFields(line);
      if (!haveHeader) {
        columns = headerColumns(fields, lineNo);
        obs.hasProfileColumn = std::find(columns.begin(), columns.end(), Column::Profile) != columns.end();
        haveHeader = true;
        return;
      }
      if (fields.size() != columns.size())
        throw Bad{"line " + std::to_string(lineNo) + " has " + std::to_string(fields.size()) + " field" +
                  (fields.size() == 1 ? "" : "s") + "; the header names " + std::to_string(columns.size()) +
                  " columns"};
      ObservedBlock b = readRow(columns, fields, lineNo);
      // The test depends on the column being there, since an empty profile is the normal value
      // without one.
      if (obs.hasProfileColumn && b.profile.empty()) throw Bad{where(lineNo, "profile") + ": empty"};
      obs.rows.push_back(std::move(b));
    });
  } catch (const Bad& b) {
    return b.text;
  }
  if (!haveHeader) return "the file is empty: it needs a header line (x_stop_m, ...) and a row per observed block";
  // readRow accepts rows that hold only a passage, so the stop positions are checked over the
  // whole file. A header with no rows below it ends here too.
  if (std::none_of(obs.rows.begin(), obs.rows.end(), [](const ObservedBlock& b) { return b.xStop.has_value(); }))
    return "the file holds no stop positions (x_stop_m)";
  out = std::move(obs);
  return {};
}

}  // namespace cragwend
