// SPDX-License-Identifier: GPL-3.0-or-later
// Table row buttons; see table_tools.h.
#include "editors/windows/table_tools.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <algorithm>

#include "base/verdict.h"
#include "editors/table_rows.h"
#include "editors/windows/region_table.h"
#include "gui/app_context.h"
#include "gui/field_edit.h"
#include "model/project.h"

namespace cragwend::gui {

namespace {

// The caption's ampersand marks the Alt mnemonic. The accessible name drops it, so "De&lete row"
// is exposed as "Delete row". The object name is how style sheets and findChild reach the button.
QPushButton* toolButton(const QString& name, const QString& caption, const QString& tip, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  // Inside a dialog a push button is auto-default unless told otherwise, and Enter pressed in a
  // field could then trigger a row operation.
  b->setAutoDefault(false);
  b->setToolTip(tip);
  b->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
  return b;
}

}  // namespace

TableTools::TableTools(AppContext& ctx, Window window, RegionTable* table, QWidget* parent)
    : QWidget(parent), ctx_(ctx), window_(window), table_(table) {
  auto* insert = toolButton(QStringLiteral("cmdinsertrow"), QStringLiteral("&Insert row"),
                            QStringLiteral("An empty row before the row the cursor is in"), this);
  auto* remove = toolButton(QStringLiteral("cmddeleterow"), QStringLiteral("De&lete row"),
                            QStringLiteral("Delete the row the cursor is in"), this);
  auto* fill = toolButton(QStringLiteral("cmdfilldown"), QStringLiteral("Fill do&wn"),
                          QStringLiteral("The chosen rows take the values of the first of them; without chosen "
                                         "rows, the cursor's row takes the row above (Ctrl+D)"),
                          this);
  // The one button kept as a member, because refresh() changes its caption later.
  apply_ = toolButton(QStringLiteral("cmdapply"), QStringLiteral("Apply to &all"),
                      QStringLiteral("The value of the field the cursor is in, into its column of every row in use "
                                     "(or of the rows chosen by their numbers)"),
                      this);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  for (QPushButton* b : {insert, remove, fill, apply_}) row->addWidget(b);
  row->addStretch(1);
  connect(insert, &QPushButton::clicked, this, &TableTools::insertRow);
  connect(remove, &QPushButton::clicked, this, &TableTools::deleteRow);
  connect(fill, &QPushButton::clicked, this, &TableTools::fillDown);
  connect(apply_, &QPushButton::clicked, this, &TableTools::applyToRows);
  // The keys work wherever the cursor is in the table.
  const auto shortcut = [this](QKeySequence key, void (TableTools::*slot)()) {
    auto* a = new QAction(this);
    a->setShortcut(key);
    // The action is added to the table, not to this widget, so this context makes the key fire
    // while the table or one of its child fields has the focus.
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(a, &QAction::triggered, this, slot);
    table_->addAction(a);
  };
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_D), &TableTools::fillDown);
  connect(table_, &RegionTable::rowChosen, this, &TableTools::refresh);
}

void TableTools::refresh() {
  // A first selected row of 0 means that no rows are chosen, since rows count from 1.
  apply_->setText(table_->selectedFirst() > 0 ? QStringLiteral("Apply to &chosen") : QStringLiteral("Apply to &all"));
}

void TableTools::insertRow() {
  // Read once before the change, so the note names the same row the core operation was given.
  const int row = table_->currentRow();
  const Verdict v = insertTableRow(ctx_.project(), window_, row);
  // The namespace is needed: a bare show would find QWidget::show first.
  cragwend::show(ctx_.host(), v);
  if (v.done) ctx_.showStatus(rowChangeNote(window_, row, true));
  ctx_.refreshViews();
}

void TableTools::deleteRow() {
  const int row = table_->currentRow();
  const Verdict v = deleteTableRow(ctx_.project(), window_, row);
  cragwend::show(ctx_.host(), v);
  if (v.done) ctx_.showStatus(rowChangeNote(window_, row, false));
  // Runs whether or not the row was deleted.
  ctx_.refreshViews();
}

void TableTools::fillDown() {
  // The first row passed is the source. With rows 3 to 6 chosen the call gets 3 and 6; with none
  // chosen and the cursor in row 5 it gets 4 and 5, so row 4 is copied into row 5.
  Verdict v = table_->selectedFirst() > 0
                  ? cragwend::fillDown(ctx_.project(), window_, table_->selectedFirst(), table_->selectedLast())
                  : cragwend::fillDown(ctx_.project(), window_, table_->currentRow() - 1, table_->currentRow());
  cragwend::show(ctx_.host(), v);
  ctx_.refreshViews();
}

void TableTools::applyToRows() {
  const int row = table_->currentRow();
  // Without a current row there is no field to read below.
  if (row < 1) {
    ctx_.host().message("Put the cursor in the field whose value is to be applied first");
    return;
  }
  const int column = table_->currentColumn();
  // The value comes from the project's record, not from the edit widget, and is held as a separate
  // string while the rows are written.
  const std::string text = ctx_.project().record.text(table_->edit(column, row)->field(), row);
  int first = table_->selectedFirst(), last = table_->selectedLast();
  if (first == 0) {
    first = 1;
    // At least row 1 is covered: with no rows in use the range is 1 to 1, with seven it is 1 to 7.
    last = std::max(1, rowsInUse(ctx_.project(), window_));
  }
  cragwend::show(ctx_.host(), cragwend::applyToRows(ctx_.project(), window_, column, first, last, text));
  ctx_.refreshViews();
}

}  // namespace cragwend::gui
