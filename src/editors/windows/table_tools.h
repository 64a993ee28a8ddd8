// SPDX-License-Identifier: GPL-3.0-or-later
// The row buttons under a paged table (the slope co-ordinates and the two
// coefficient tables): insert and delete the row the cursor is in, fill
// down, and apply the value of the field the cursor is in to every row in
// use or to the rows chosen by their labels. Each runs the core operation
// and reports what it says on the status line.
#pragma once

#include <QWidget>

#include "model/fields.h"

class QPushButton;

namespace cragwend::gui {

class AppContext;
class RegionTable;

class TableTools : public QWidget {
  Q_OBJECT
 public:
  TableTools(AppContext& ctx, Window window, RegionTable* table, QWidget* parent);

  void insertRow();
  void deleteRow();
  void fillDown();
  void applyToRows();
  // The apply button names what it will write to: the rows chosen or all.
  void refresh();

 private:
  AppContext& ctx_;
  Window window_;
  RegionTable* table_;
  QPushButton* apply_ = nullptr;
};

}  // namespace cragwend::gui
