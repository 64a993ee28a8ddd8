// SPDX-License-Identifier: GPL-3.0-or-later
// Table row operations; see table_rows.h.
#include "editors/table_rows.h"

#include <algorithm>

#include "base/plot_surface.h"
#include "model/project.h"

namespace cragwend {

namespace {

namespace fc = field::frmcoordinates;

bool rowHoldsValues(const Project& p, const std::vector<FieldId>& columns, int row) {
  for (FieldId f : columns)
    if (!p.record.text(f, row).empty() && p.record.text(f, row) != "0") return true;
  return false;
}

// Rows row..49 move to row+1..50, row empties (or takes copyFrom's texts).
void shiftDown(Project& p, const std::vector<FieldId>& columns, int row, int copyFrom) {
  for (FieldId f : columns) {
    for (int i = kTableRows; i > row; --i) p.record.setText(f, i, std::string(p.record.text(f, i - 1)));
    p.record.setText(f, row, copyFrom >= 1 ? std::string(p.record.text(f, copyFrom)) : std::string());
  }
}

void shiftUp(Project& p, const std::vector<FieldId>& columns, int row) {
  for (FieldId f : columns) {
    for (int i = row; i < kTableRows; ++i) p.record.setText(f, i, std::string(p.record.text(f, i + 1)));
    p.record.setText(f, kTableRows, "");
  }
}

bool isPointRow(const Project& p, int row) {
  return p.record.value(fc::Text1, row) != 0 && p.record.value(fc::Text2, row) != 0;
}

Verdict badRow(int row) {
  return Verdict::refuse("Choose a row from 1 to " + std::to_string(kTableRows) + " first (row " +
                         std::to_string(row) + " is none)");
}

// The groups whose rows moved wait for their OK again.
void recheck(Project& p, Window w) {
  const int group = w == Window::frmcoordinates ? 1 : w == Window::frmcoefficients ? 2 : 7;
  if (p.datastatus(group) == kConfirmed) p.datastatus(group) = kRecheck;
}

}  // namespace

std::vector<FieldId> tableColumns(Window w) {
  switch (w) {
    case Window::frmcoordinates: return {fc::Text1, fc::Text2};
    case Window::frmcoefficients:
      return {field::frmcoefficients::Text1, field::frmcoefficients::Text4, field::frmcoefficients::Text2,
              field::frmcoefficients::Text5};
    case Window::frmcoefficients2:
      return {field::frmcoefficients2::Text1, field::frmcoefficients2::Text4, field::frmcoefficients2::Text3,
              field::frmcoefficients2::text6, field::frmcoefficients2::Text2};
    default: return {};
  }
}

std::vector<FieldId> rowFields(Window w) {
  std::vector<FieldId> fields = tableColumns(w);
  // The region's material name, picked rather than typed, moves with its
  // restitution row.
  if (w == Window::frmcoefficients) fields.push_back(field::frmcoefficients::txtmaterial);
  return fields;
}

int rowsInUse(const Project& p, Window w) {
  int points = 0;
  for (int i = 1; i <= kTableRows; ++i) points += isPointRow(p, i);
  if (w == Window::frmcoordinates) return points;
  return std::max(0, points - 1);
}

Verdict insertTableRow(Project& p, Window w, int row) {
  const std::vector<FieldId> columns = rowFields(w);
  if (columns.empty()) return Verdict::silent();
  if (row < 1 || row > kTableRows) return badRow(row);
  if (rowHoldsValues(p, columns, kTableRows))
    return Verdict::refuse("Row " + std::to_string(kTableRows) +
                           " holds values that an inserted row would push out: delete a row first");
  if (w == Window::frmcoordinates) {
    // The row becomes a point once typed in. Before point `row` it splits
    // the region that ends there (or adds one before the first): the new
    // region takes the values of the one split. After the last point it
    // adds a last region, which takes the values of the last one.
    const int points = rowsInUse(p, w);
    for (Window c : {Window::frmcoefficients, Window::frmcoefficients2}) {
      const std::vector<FieldId> regions = rowFields(c);
      if (row <= points && !rowHoldsValues(p, regions, kTableRows)) {
        shiftDown(p, regions, row, row >= 2 ? row - 1 : 1);
        recheck(p, c);
      } else if (row == points + 1 && points >= 2 && !rowHoldsValues(p, regions, points)) {
        for (FieldId f : regions) p.record.setText(f, points, std::string(p.record.text(f, points - 1)));
        recheck(p, c);
      }
    }
  }
  shiftDown(p, columns, row, 0);
  recheck(p, w);
  return Verdict::ok();
}

Verdict deleteTableRow(Project& p, Window w, int row) {
  const std::vector<FieldId> columns = rowFields(w);
  if (columns.empty()) return Verdict::silent();
  if (row < 1 || row > kTableRows) return badRow(row);
  if (w == Window::frmcoordinates && isPointRow(p, row)) {
    // The regions on either side of the point become one: it keeps the
    // values of the region before the point (of the one after, for the first).
    const int region = row == 1 ? 1 : row;
    const int points = rowsInUse(p, w);
    if (row <= points && points >= 2)
      for (Window c : {Window::frmcoefficients, Window::frmcoefficients2}) {
        shiftUp(p, rowFields(c), std::min(region, points - 1));
        recheck(p, c);
      }
  }
  shiftUp(p, columns, row);
  recheck(p, w);
  return Verdict::ok();
}

Verdict fillDown(Project& p, Window w, int first, int last) {
  const std::vector<FieldId> columns = rowFields(w);
  if (columns.empty()) return Verdict::silent();
  if (first < 1 || first > kTableRows) return badRow(first);
  last = std::clamp(last, first, kTableRows);
  for (FieldId f : columns) {
    const std::string text = p.record.text(f, first);
    for (int i = first + 1; i <= last; ++i) p.record.setText(f, i, text);
  }
  return Verdict::ok();
}

Verdict applyToRows(Project& p, Window w, int column, int first, int last, const std::string& text) {
  const std::vector<FieldId> columns = tableColumns(w);
  if (column < 0 || column >= static_cast<int>(columns.size())) return Verdict::silent();
  if (first < 1 || first > kTableRows) return badRow(first);
  last = std::clamp(last, first, kTableRows);
  for (int i = first; i <= last; ++i) p.record.setText(columns[static_cast<size_t>(column)], i, text);
  return Verdict::ok();
}

std::string rowChangeNote(Window w, int row, bool inserted) {
  if (w != Window::frmcoordinates) return {};
  const std::string r = std::to_string(row);
  return inserted ? "Point inserted at row " + r +
                        ": where it splits a region, both coefficient tables have the region twice; confirm them again."
                  : "Point " + r + " deleted: the coefficient tables lost the region it ended; confirm them again.";
}

void drawRegionsPreview(const Project& p, PlotSurface& s) {
  std::vector<std::pair<float, float>> pts;
  for (int i = 1; i <= kTableRows; ++i)
    if (isPointRow(p, i))
      pts.emplace_back(static_cast<float>(p.record.value(fc::Text1, i)), static_cast<float>(p.record.value(fc::Text2, i)));
  s.clear();
  if (pts.size() < 2) return;
  float x0 = pts[0].first, x1 = x0, y0 = pts[0].second, y1 = y0;
  for (const auto& [x, y] : pts) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  const float dx = x1 - x0, dy = y1 - y0;
  if (!(dx > 0) || !(dy > 0) || !s.setScale(x0 - 0.1f * dx, y1 + 0.1f * dy, 1.2f * dx, -1.2f * dy)) return;
  for (size_t i = 1; i < pts.size(); ++i) s.line(pts[i - 1].first, pts[i - 1].second, pts[i].first, pts[i].second, colour::black);
}

void drawRowHighlight(const Project& p, Window w, int row, const PlotSurface& preview, PlotSurface& overlay) {
  overlay.clear();
  const UserScale& u = preview.scale();
  if (row < 1 || row > kTableRows || preview.ops().empty() || !overlay.setScale(u.left, u.top, u.width, u.height)) return;
  // Row i of any of the tables is the i-th point row (and region i the
  // stretch from it to the next), as the run gathers them.
  std::vector<int> rows;
  for (int i = 1; i <= kTableRows; ++i)
    if (isPointRow(p, i)) rows.push_back(i);
  const auto at = [&](int k) {
    const int r = rows[static_cast<size_t>(k - 1)];
    return std::pair{static_cast<float>(p.record.value(fc::Text1, r)), static_cast<float>(p.record.value(fc::Text2, r))};
  };
  const int n = static_cast<int>(rows.size());
  const float dx = std::abs(overlay.scale().width);
  if (w == Window::frmcoordinates && row <= n) {
    const auto [x, y] = at(row);
    overlay.circle(x, y, 0.012f * dx, colour::brightRed);
  }
  if (row < n) {
    const auto [ax, ay] = at(row);
    const auto [bx, by] = at(row + 1);
    overlay.line(ax, ay, bx, by, colour::brightRed);
  }
}

}  // namespace cragwend
