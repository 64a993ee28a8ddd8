// SPDX-License-Identifier: GPL-3.0-or-later
// Paged field table; see region_table.h.
#include "editors/windows/region_table.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <algorithm>

#include "gui/field_edit.h"

namespace cragwend::gui {

namespace {

// Row-number labels: white centred text on grey (128, 128, 128); the last
// region's number is dark red (128, 0, 0), bold so that it reads on grey.
const char* const kWhiteLabel =
    "QLabel { background-color: rgb(128, 128, 128); color: white; border: 1px solid rgb(96, 96, 96); }";
const char* const kRedLabel =
    "QLabel { background-color: rgb(128, 128, 128); color: rgb(128, 0, 0); font-weight: bold;"
    " border: 1px solid rgb(96, 96, 96); }";
// A row chosen by its label: the label in the selection colour.
const char* const kChosenLabel =
    "QLabel { background-color: rgb(48, 96, 160); color: white; border: 1px solid rgb(32, 64, 112); }";
const char* const kChosenRedLabel =
    "QLabel { background-color: rgb(48, 96, 160); color: rgb(255, 160, 160); font-weight: bold;"
    " border: 1px solid rgb(32, 64, 112); }";

// Fields, number labels and the extra widgets share this height, so a row lines up across the
// table.
constexpr int kRowHeight = 21;

}  // namespace

// Creates the fields of all 50 rows at once, hidden, and 25 fixed labels. Paging only moves fields
// in and out of the grid, so edit() pointers stay valid.
RegionTable::RegionTable(ProjectRecord& record, const QString& numberHeader, std::vector<TableColumn> columns,
                         QWidget* parent)
    : QWidget(parent), columns_(std::move(columns)) {
  grid_ = new QGridLayout(this);
  grid_->setContentsMargins(0, 0, 0, 0);
  grid_->setHorizontalSpacing(4);
  grid_->setVerticalSpacing(1);

  auto* numberHead = new QLabel(numberHeader, this);
  numberHead->setAlignment(Qt::AlignCenter);
  grid_->addWidget(numberHead, 0, 0, Qt::AlignBottom);
  for (size_t c = 0; c < columns_.size(); ++c) {
    auto* head = new QLabel(columns_[c].header, this);
    head->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    head->setWordWrap(true);
    // Grid row 0 holds the headers and grid column 0 the row numbers, so field column c sits in
    // grid column c + 1.
    grid_->addWidget(head, 0, static_cast<int>(c) + 1);
    grid_->setColumnMinimumWidth(static_cast<int>(c) + 1, 86);
    grid_->setColumnStretch(static_cast<int>(c) + 1, 1);
  }

  // Created row by row, so the tab order runs along a row, then down.
  edits_.resize(columns_.size());
  for (int r = 1; r <= kRows; ++r) {
    for (size_t c = 0; c < columns_.size(); ++c) {
      auto* e = new FieldEdit(record, columns_[c].field, r, this);
      e->setObjectName(columns_[c].name + QLatin1Char('_') + QString::number(r));
      e->setFixedHeight(kRowHeight);
      // The filter lets eventFilter() see the focus and the Up and Down keys before the field
      // does.
      e->installEventFilter(this);
      e->hide();
      edits_[c].push_back(e);
    }
  }
  for (int k = 1; k <= kSlots; ++k) {
    auto* l = new QLabel(QString::number(k), this);
    l->setObjectName(QStringLiteral("Label4_") + QString::number(k));
    l->setAlignment(Qt::AlignCenter);
    l->setFixedSize(44, kRowHeight);
    l->setStyleSheet(kWhiteLabel);
    l->setToolTip(QStringLiteral("Click to choose the row, shift-click to choose a run of rows"));
    l->installEventFilter(this);
    grid_->addWidget(l, k, 0);
    labels_.push_back(l);
  }

  scroll_ = new QScrollBar(Qt::Vertical, this);
  scroll_->setObjectName(QStringLiteral("scrollbar"));
  // The value is the first visible row, so the last one is 50 - 25 + 1 = 26, which shows rows 26
  // to 50.
  scroll_->setRange(1, kRows - kSlots + 1);
  scroll_->setSingleStep(1);
  scroll_->setPageStep(1);
  grid_->addWidget(scroll_, 1, static_cast<int>(columns_.size()) + 1, kSlots, 1);
  // The table does not page itself when the bar moves: the window must answer pageRequested by
  // calling showPage().
  connect(scroll_, &QScrollBar::valueChanged, this, &RegionTable::pageRequested);
  showPage(1, 0);
}

// Calls make() for rows 1 to 50 in order and puts the widgets right of the fields. Call it at most
// once, since extra_ is read as one widget per row.
void RegionTable::addWidgetColumn(const QString& header, const std::function<QWidget*(int row)>& make) {
  const int column = static_cast<int>(columns_.size()) + 1;
  auto* head = new QLabel(header, this);
  head->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
  grid_->addWidget(head, 0, column);
  grid_->setColumnMinimumWidth(column, 150);
  grid_->setColumnStretch(column, 2);
  for (int r = 1; r <= kRows; ++r) {
    QWidget* w = make(r);
    w->setFixedHeight(kRowHeight);
    w->hide();
    extra_.push_back(w);
  }
  // The scroll bar moves to the right of the new column.
  grid_->removeWidget(scroll_);
  grid_->addWidget(scroll_, 1, column + 1, kSlots, 1);
  // No page starts at row 0, so this makes showPage() lay the rows out again, now with the new
  // widgets.
  laidOut_ = 0;
  showPage(first_, redSlot_);
}

// The column counts from 0 and the row from 1; neither is checked.
FieldEdit* RegionTable::edit(int column, int row) const {
  return edits_[static_cast<size_t>(column)][static_cast<size_t>(row - 1)];
}

void RegionTable::showPage(int first, int redSlot) {
  // A first row past the end is pulled back: 40 becomes 26.
  first_ = std::clamp(first, 1, kRows - kSlots + 1);
  {
    // Without the block, setting the value would raise pageRequested and call back into the window
    // that asked for this page.
    const QSignalBlocker block(scroll_);
    scroll_->setValue(first_);
  }
  // Only what changed is set: this runs on every keystroke in the table.
  if (first_ == laidOut_ && redSlot == redSlot_) return;
  for (int k = 1; k <= kSlots; ++k) slotLabel(k)->setText(QString::number(first_ + k - 1));
  redSlot_ = redSlot;
  styleLabels();
  // When only the red slot changed, the labels are done and the widgets can stay where they are.
  if (first_ == laidOut_) return;
  laidOut_ = first_;
  for (int r = 1; r <= static_cast<int>(extra_.size()); ++r) {
    QWidget* w = extra_[static_cast<size_t>(r - 1)];
    // With first_ at 11, row 11 goes to grid row 1 and row 35 to grid row 25; the others leave the
    // grid and are hidden.
    if (r >= first_ && r < first_ + kSlots) {
      grid_->addWidget(w, r - first_ + 1, static_cast<int>(columns_.size()) + 1);
      w->show();
    } else {
      grid_->removeWidget(w);
      w->hide();
    }
  }
  for (size_t c = 0; c < columns_.size(); ++c) {
    for (int r = 1; r <= kRows; ++r) {
      FieldEdit* e = edit(static_cast<int>(c), r);
      const bool onPage = r >= first_ && r < first_ + kSlots;
      if (onPage) {
        grid_->addWidget(e, r - first_ + 1, static_cast<int>(c) + 1);
        e->show();
      } else {
        grid_->removeWidget(e);
        e->hide();
      }
    }
  }
}

// Choice belongs to a row and red to a slot, so the labels need restyling when the page, the red
// slot or the selection changes.
void RegionTable::styleLabels() {
  for (int k = 1; k <= kSlots; ++k) {
    const int row = first_ + k - 1;
    const bool chosen = selFirst_ > 0 && row >= selFirst_ && row <= selLast_;
    const char* style = k == redSlot_ ? (chosen ? kChosenRedLabel : kRedLabel) : (chosen ? kChosenLabel : kWhiteLabel);
    QLabel* l = slotLabel(k);
    // Setting a style sheet makes Qt restyle the label, so a label that already has the right one
    // is left alone.
    if (l->styleSheet() != QLatin1String(style)) l->setStyleSheet(QLatin1String(style));
  }
}

// Takes the ends in either order and keeps them within the table: 12, 8 chooses 8 to 12, and 48,
// 60 chooses 48 to 50. A lower end of 0 or less clears the choice.
void RegionTable::selectRows(int first, int last) {
  if (first > last) std::swap(first, last);
  selFirst_ = std::clamp(first, 0, kRows);
  selLast_ = selFirst_ == 0 ? 0 : std::clamp(last, selFirst_, kRows);
  styleLabels();
  // With no rows chosen, the signal falls back to the row last focused, which is 0 if there was
  // none.
  emit rowChosen(selFirst_ > 0 ? selFirst_ : currentRow_);
}

void RegionTable::setRowsInUse(int rows) {
  // rowsInUse_ starts at -1, so the first call with 0 or more rows gets through.
  if (rows == rowsInUse_) return;
  rowsInUse_ = rows;
  for (size_t c = 0; c < columns_.size(); ++c)
    for (int r = 1; r <= kRows; ++r) edit(static_cast<int>(c), r)->setBlankWhenZero(r > rows);
}

// The wheel over the table acts as if over the scroll bar, so it pages by way of pageRequested.
void RegionTable::wheelEvent(QWheelEvent* e) { QApplication::sendEvent(scroll_, e); }

bool RegionTable::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::MouseButtonPress) {
    const auto it = std::find(labels_.begin(), labels_.end(), watched);
    if (it != labels_.end()) {
      const int row = first_ + static_cast<int>(it - labels_.begin());
      const bool extend = static_cast<QMouseEvent*>(e)->modifiers() & Qt::ShiftModifier;
      // With rows 5 to 8 chosen, a shift-click on 3 gives 3 to 8, on 12 gives 5 to 12 and on 6
      // gives 5 to 6. A plain click on the only chosen row clears the choice.
      if (extend && selFirst_ > 0) selectRows(row < selFirst_ ? row : selFirst_, row < selFirst_ ? selLast_ : row);
      else if (!extend && selFirst_ == row && selLast_ == row) clearSelection();
      else selectRows(row, row);
      return true;
    }
  }
  if (e->type() == QEvent::FocusIn) {
    for (size_t c = 0; c < columns_.size(); ++c) {
      const auto& column = edits_[c];
      const auto it = std::find(column.begin(), column.end(), watched);
      if (it == column.end()) continue;
      // The focus is only noted here: the event goes on to the field below. While rows are chosen
      // by label, rowChosen keeps reporting the first of them.
      currentRow_ = static_cast<int>(it - column.begin()) + 1;
      currentColumn_ = static_cast<int>(c);
      emit rowChosen(selFirst_ > 0 ? selFirst_ : currentRow_);
    }
  }
  if (e->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, e);
  const int key = static_cast<QKeyEvent*>(e)->key();
  if (key != Qt::Key_Up && key != Qt::Key_Down) return QWidget::eventFilter(watched, e);
  for (size_t c = 0; c < columns_.size(); ++c) {
    const auto& column = edits_[c];
    const auto it = std::find(column.begin(), column.end(), watched);
    if (it == column.end()) continue;
    const int row = static_cast<int>(it - column.begin()) + 1;
    moveFocus(static_cast<int>(c), key == Qt::Key_Up ? row - 1 : row + 1);
    // The key is used up even at the first and last row, where moveFocus() does nothing.
    return true;
  }
  return QWidget::eventFilter(watched, e);
}

void RegionTable::moveFocus(int column, int row) {
  if (row < 1 || row > kRows) return;
  // Setting the bar raises pageRequested, and the window's showPage() brings the row onto the page
  // before its field takes the focus. It scrolls no further than needed: from first row 1, going
  // down to row 26 makes the first row 26 - 25 + 1 = 2.
  if (row < first_) scroll_->setValue(row);
  else if (row >= first_ + kSlots) scroll_->setValue(row - kSlots + 1);
  edit(column, row)->setFocus();
}

}  // namespace cragwend::gui
