// SPDX-License-Identifier: GPL-3.0-or-later
// A paged table of record fields: 50 rows of one field per column, shown 25
// at a time in slots beside the row-number labels Label4(1..25), with the
// vertical scroll bar that picks the first visible row. The slope editor
// and the two coefficient editors use it; the window decides what a page
// change means (the core paging operation) and which label is red.
#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "model/fields.h"

class QGridLayout;
class QLabel;
class QScrollBar;

namespace cragwend {
class ProjectRecord;
}

namespace cragwend::gui {

class FieldEdit;

struct TableColumn {
  FieldId field;
  QString header;  // column header above the fields
  QString name;    // control name; field i is named "<name>_<i>"
};

class RegionTable : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kRows = 50;
  static constexpr int kSlots = 25;

  RegionTable(ProjectRecord& record, const QString& numberHeader, std::vector<TableColumn> columns,
              QWidget* parent = nullptr);

  QScrollBar* scrollBar() const { return scroll_; }
  FieldEdit* edit(int column, int row) const;

  // A last column of widgets the window makes itself (one per row, made by
  // make(row) with this table as parent), paged with the field columns.
  void addWidgetColumn(const QString& header, const std::function<QWidget*(int row)>& make);
  QWidget* rowWidget(int row) const { return extra_.empty() ? nullptr : extra_[static_cast<size_t>(row - 1)]; }
  QLabel* slotLabel(int slot) const { return labels_[static_cast<size_t>(slot - 1)]; }

  // Shows rows first .. first + 24 in the slots, numbers the labels and
  // marks the label of slot redSlot (1..25, 0 for none) red. Also moves the
  // scroll bar to first without raising its change.
  void showPage(int first, int redSlot);
  int firstRow() const { return first_; }

  // The row and column (0-based) of the field last given the focus; row 0
  // before any.
  int currentRow() const { return currentRow_; }
  int currentColumn() const { return currentColumn_; }
  // Rows chosen by their number labels (a click, a shift-click for a run of
  // rows), first..last; 0..0 for none.
  int selectedFirst() const { return selFirst_; }
  int selectedLast() const { return selLast_; }
  void selectRows(int first, int last);
  void clearSelection() { selectRows(0, 0); }
  // Rows after the ones in use show a "0" as blank.
  void setRowsInUse(int rows);

 signals:
  // The scroll bar was moved (by the user or by keyboard paging).
  void pageRequested(int first);
  // A field of row took the focus, or the rows chosen changed.
  void rowChosen(int row);

 protected:
  void wheelEvent(QWheelEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // Moves the focus from an edit to the same column in another row, paging
  // when that row is off the page.
  void moveFocus(int column, int row);

  std::vector<TableColumn> columns_;
  std::vector<std::vector<FieldEdit*>> edits_;  // [column][row - 1]
  std::vector<QWidget*> extra_;                  // the widget column's, [row - 1]
  std::vector<QLabel*> labels_;
  QGridLayout* grid_;
  QScrollBar* scroll_;
  int first_ = 1;
  int laidOut_ = 0;  // the first row the slots hold now
  int redSlot_ = 0;  // the slot whose label is red now
  int currentRow_ = 0, currentColumn_ = 0;
  int selFirst_ = 0, selLast_ = 0;
  int rowsInUse_ = -1;
  void styleLabels();
};

}  // namespace cragwend::gui
