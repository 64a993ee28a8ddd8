// SPDX-License-Identifier: GPL-3.0-or-later
// Table copy; see table_copy.h.
#include "gui/table_copy.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QWidget>

namespace cragwend::gui {

// Turns rows of cells into tab-separated text and offers it as a copy action on a widget; the rows
// are fetched through a callback at each trigger, so the text follows the current content.
QString tabSeparated(const TableRows& rows) {
  QString out;
  for (const QStringList& row : rows) {
    QStringList cells;
    for (QString cell : row) {
      cell.replace(QLatin1Char('\t'), QLatin1Char(' '));
      cell.replace(QLatin1Char('\r'), QLatin1Char(' '));
      cell.replace(QLatin1Char('\n'), QLatin1Char(' '));
      cells << cell;
    }
    out += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
  }
  return out;
}

void copyTable(const TableRows& rows) { QApplication::clipboard()->setText(tabSeparated(rows)); }

QAction* addCopyTable(QWidget* w, std::function<TableRows()> rows) {
  auto* copy = new QAction(QStringLiteral("&Copy table"), w);
  copy->setObjectName(QStringLiteral("mnucopytable"));
  copy->setShortcuts(QKeySequence::Copy);
  copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  QObject::connect(copy, &QAction::triggered, w, [rows = std::move(rows)] { copyTable(rows()); });
  w->addAction(copy);
  // Only a widget still on the default policy is switched, since replacing another policy would
  // disable the menu that widget already has; there the action is still reached by its shortcut.
  if (w->contextMenuPolicy() == Qt::DefaultContextMenu) w->setContextMenuPolicy(Qt::ActionsContextMenu);
  return copy;
}

}  // namespace cragwend::gui
