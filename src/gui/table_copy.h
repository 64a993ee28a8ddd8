// SPDX-License-Identifier: GPL-3.0-or-later
// Tables put on the clipboard as tab-separated text, the form spreadsheets
// take on paste: cells joined by tabs, rows ended by line breaks.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QAction;
class QWidget;

namespace cragwend::gui {

using TableRows = QList<QStringList>;

// The text of the rows; tabs and line breaks inside a cell become blanks so
// that they cannot split it.
QString tabSeparated(const TableRows& rows);

// Puts the rows on the clipboard.
void copyTable(const TableRows& rows);

// "Copy table" on w's right-click menu and on the standard copy shortcut
// while the focus is inside w; rows() is read when it is used. Returns the
// action, owned by w.
QAction* addCopyTable(QWidget* w, std::function<TableRows()> rows);

}  // namespace cragwend::gui
