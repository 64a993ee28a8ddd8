// SPDX-License-Identifier: GPL-3.0-or-later
// Row operations of the three paged tables (the slope co-ordinates and the
// two coefficient tables): insert and delete a row, fill down, apply one
// value to many rows, and the picture of the row the engineer is on.
//
// A slope row is a point and a coefficient row the region from that point to
// the next, so inserting or deleting a point also inserts or deletes the
// region it splits or merges in both coefficient tables; otherwise every
// region after it would take the coefficients of its neighbour. Every write
// goes through the record, as typing does, so previews and undo follow.
#pragma once

#include <string>
#include <vector>

#include "base/verdict.h"
#include "model/fields.h"

namespace cragwend {

struct Project;
class PlotSurface;

inline constexpr int kTableRows = 50;

// The columns of the table of window w, left to right (empty for another window).
std::vector<FieldId> tableColumns(Window w);
// Every field a row of window w holds: its columns and what moves with
// them (the region's material in frmcoefficients).
std::vector<FieldId> rowFields(Window w);
// The rows in use: the slope's points, or the regions between them.
int rowsInUse(const Project& p, Window w);

// Inserts an empty row before row (1..50): the rows from it move down one.
// Refused when row 50 holds values, which would be lost. In the slope table
// a point inserted between two points splits their region: both coefficient
// tables insert a row there too, taking the values of the region split.
Verdict insertTableRow(Project& p, Window w, int row);
// Deletes a row: the rows after it move up one and row 50 empties. A point
// of the slope deleted merges two regions: the coefficient tables lose the
// region that followed it (the first region when it was the first point).
Verdict deleteTableRow(Project& p, Window w, int row);

// Rows first + 1 .. last take the texts of row first, in every column.
Verdict fillDown(Project& p, Window w, int first, int last);
// The text into one column of rows first .. last.
Verdict applyToRows(Project& p, Window w, int column, int first, int last, const std::string& text);

// What the status line says after an insert or delete of the slope table
// ("" for the other tables).
std::string rowChangeNote(Window w, int row, bool inserted);

// The picture of the slope the coefficient editors show beside their rows:
// the profile from the slope editor's rows, fitted with the usual margin.
void drawRegionsPreview(const Project& p, PlotSurface& s);
// Over a preview, at its scale: the row's point and the region that starts
// at it (the region of a coefficient row), in bright red; nothing for a row
// that is no point or region of the slope, or over an empty preview.
void drawRowHighlight(const Project& p, Window w, int row, const PlotSurface& preview, PlotSurface& overlay);

}  // namespace cragwend
