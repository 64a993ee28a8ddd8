// SPDX-License-Identifier: GPL-3.0-or-later
// The project file reader; see project_reader.h and project_layout.h.
//
// The file is read twice over the same items: first into a staging copy of
// everything the file holds (a fresh record with no listeners, and spare
// run-state structures), which finds every fault before anything is
// touched; then, once all is known to be valid, into the project itself,
// in layout order, so that the change handling sees the same sequence of
// changes that typing the file in would give.
#include "files/project_reader.h"

#include <cmath>
#include <limits>
#include <vector>

#include "base/number_text.h"
#include "editors/rock_shape_editor.h"
#include "files/project_layout.h"
#include "model/project.h"

namespace cragwend {

namespace {

struct Item {
  std::string_view text;
  int line;
  bool lineEnded;  // the line of the item ends with CR LF, LF or CR
};

struct ReadRefused {
  std::string reason;
};

// Splits the text into items, each with its line number. A line end is CR
// LF, LF or a lone CR; a line holding only blanks gives no item.
std::vector<Item> splitItems(std::string_view text, int& lines) {
  std::vector<Item> items;
  lines = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(pos, end - pos);
    const bool ended = end < text.size();
    ++lines;
    if (!trimBlanks(line).empty()) {
      size_t start = 0;
      for (;;) {
        const size_t comma = line.find(',', start);
        const size_t length = comma == std::string_view::npos ? std::string_view::npos : comma - start;
        items.push_back({trimBlanks(line.substr(start, length)), lines, ended});
        if (comma == std::string_view::npos) break;
        start = comma + 1;
      }
    }
    pos = end;
    if (pos < text.size() && text[pos] == '\r') ++pos;
    if (pos < text.size() && text[pos] == '\n' && (pos == end || text[end] == '\r')) ++pos;
  }
  return items;
}

// Hands out the items in order and converts each to its target's kind.
class ItemReader {
 public:
  ItemReader(const std::vector<Item>& items, int lines) : items_(items), lines_(lines) {}

  void integer(int16& v, const IntegerRule& rule) {
    const Item& it = next();
    const double d = numberAt(it);
    const auto rounded = roundToInt16(d);
    std::string broken = integerRuleBroken(rule, rounded ? *rounded : d);
    if (!broken.empty() || !rounded) throw ReadRefused{at(it) + ": " + broken};
    v = *rounded;
  }
  void single(float& v, const char*, int) {
    const Item& it = next();
    const double d = numberAt(it);
    // Checked before the conversion, which is undefined beyond the range.
    if (std::abs(d) > std::numeric_limits<float>::max())
      throw ReadRefused{at(it) + " holds a number too large for its value"};
    v = static_cast<float>(d);
  }
  void number(ProjectRecord& r, FieldId f, int i) {
    const Item& it = next();
    r.setText(f, i, generalText(numberAt(it)));
  }
  void check(ProjectRecord& r, FieldId f, int i) {
    int16 v = 0;
    integer(v, IntegerRule{fieldInfo(f).name, i, 0, 1});
    r.setChecked(f, i, v == 1);
  }
  // Selecting an option button deselects the others of its group, as a
  // click does; the others go first, so that the selection change of the
  // chosen preset sees it alone.
  void option(ProjectRecord& r, const FieldId (&group)[4], int row, int k) {
    const Item& it = next();
    const bool on = it.text == "#TRUE#";
    if (!on && it.text != "#FALSE#") throw ReadRefused{at(it) + " is not #TRUE# or #FALSE#"};
    if (on)
      for (int other = 1; other <= 4; ++other)
        if (other != k) r.setChecked(group[other - 1], row, false);
    r.setChecked(group[k - 1], row, on);
  }
  // A record that ends before its line does has more items than its layout:
  // the first such line is kept, to explain a fault found later (most
  // often a number written with a decimal comma, which splits it in two).
  void endRecord() {
    if (overfullLine_ == 0 && next_ > 0 && next_ < items_.size() && items_[next_].line == items_[next_ - 1].line)
      overfullLine_ = items_[next_].line;
  }
  int overfullLine() const { return overfullLine_; }

  // Nothing after the last record, and the last record complete: a file cut
  // inside it (after "5" of "5000") must not read as the shorter number.
  void expectEnd() const {
    if (next_ < items_.size()) throw ReadRefused{at(items_[next_]) + " holds data after the end of the project"};
    if (next_ > 0 && !items_[next_ - 1].lineEnded)
      throw ReadRefused{"the file ends inside its last record (line " + std::to_string(items_[next_ - 1].line) +
                        " has no line end)"};
  }

 private:
  const Item& next() {
    if (next_ >= items_.size()) {
      if (items_.empty()) throw ReadRefused{"the file holds no project"};
      throw ReadRefused{"the file ends at line " + std::to_string(lines_) + " before the project is complete"};
    }
    return items_[next_++];
  }
  static std::string at(const Item& it) { return "line " + std::to_string(it.line); }
  static double numberAt(const Item& it) {
    const auto v = strictNumber(it.text);
    if (!v) throw ReadRefused{at(it) + " is not a number"};
    return *v;
  }

  const std::vector<Item>& items_;
  int lines_;
  size_t next_ = 0;
  int overfullLine_ = 0;
};

template <class Targets>
std::string walkItems(const std::vector<Item>& items, int lines, Targets& t) {
  ItemReader io(items, lines);
  try {
    walkProjectLayout(io, t);
    io.expectEnd();
  } catch (const ReadRefused& e) {
    if (io.overfullLine() == 0) return e.reason;
    return "line " + std::to_string(io.overfullLine()) +
           " holds more numbers than its record: a decimal comma? Use a point as the decimal separator (" + e.reason +
           ")";
  }
  return {};
}

// A file in another encoding than plain text gets its own reason: UTF-16
// (with or without a byte-order mark; every other byte is then 0) and UTF-8
// with a byte-order mark.
std::string encodingFault(std::string_view text) {
  auto startsWith = [&](std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; };
  if (startsWith("\xFF\xFE") || startsWith("\xFE\xFF") ||
      (text.size() >= 2 && (text[0] == '\0' || text[1] == '\0')))
    return "the file is in UTF-16 (two bytes to a character); a project file is plain text: save it as ASCII";
  if (startsWith("\xEF\xBB\xBF"))
    return "the file begins with a byte-order mark; a project file is plain text: save it as ASCII without the mark";
  return {};
}

struct StagingTargets {
  ProjectRecord record;
  Datastatus datastatus;
  SlopeState slope;
  RockBody rock;
};

struct ProjectTargets {
  ProjectRecord& record;
  Datastatus& datastatus;
  SlopeState& slope;
  RockBody& rock;
};

// The rock shape editor's picture of a loaded user-drawn polygon: the drawn
// vertices, then the unit grid and the axes over them.
void redrawLoadedDrawing(Project& p) {
  PlotSurface& s = p.surfaces.frmrockshape_picrock;
  s.clear();
  drawPolygon(p);
  for (int x = 0; x <= 20; ++x) s.line(static_cast<float>(x), -0.5f, static_cast<float>(x), 10.0f, colour::lightGrey);
  for (int y = 0; y <= 10; ++y) s.line(-0.5f, static_cast<float>(y), 20.0f, static_cast<float>(y), colour::silver);
  drawAxes(p);
}

// The file holds the centred polygon but not its area: the triangle areas
// and their sum are taken again from the loaded entries, so that the body
// reads the same as after its OK.
void rederiveArea(RockBody& rb) {
  float area = 0.0f;
  for (int j = 1; j <= rb.nrockpoints - 1; ++j) {
    const double xj = rb.xrock(j), yj = rb.yrock(j), xk = rb.xrock(j + 1), yk = rb.yrock(j + 1);
    rb.rocktriarea(j) = static_cast<float>(0.5 * (xj * yk - xk * yj));
    area += rb.rocktriarea(j);
  }
  rb.rockarea = area;
}

}  // namespace

std::string readProjectText(Project& p, std::string_view text) {
  if (std::string fault = encodingFault(text); !fault.empty()) return fault;
  int lines = 0;
  const std::vector<Item> items = splitItems(text, lines);
  {
    StagingTargets staging;
    std::string reason = walkItems(items, lines, staging);
    if (!reason.empty()) return reason;
  }
  ProjectTargets target{p.record, p.datastatus, p.run.slope, p.run.rock};
  walkItems(items, lines, target);  // cannot fail: the same items passed above

  if (p.run.rock.rocktype == kUserDefinedRock) redrawLoadedDrawing(p);
  if (p.datastatus(3) == kConfirmed) rederiveArea(p.run.rock);
  p.surfaces.frmnets_Picture1.clear();
  p.run.targets.nnets = 0;
  p.run.settings.nit = 0;
  return {};
}

}  // namespace cragwend
