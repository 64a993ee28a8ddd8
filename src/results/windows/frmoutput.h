// SPDX-License-Identifier: GPL-3.0-or-later
// The summary window frmoutput, "Output data": one panel per analysis point
// with the largest and smallest velocities and kinetic energies that the
// last run's summary found there. The fields are read-only views of the
// core summary texts; "OK" hides the window.
#pragma once

#include <QLineEdit>
#include <array>

#include "gui/child_window.h"
#include "gui/table_copy.h"

namespace cragwend::gui {

class frmoutput : public ChildWindow {
  Q_OBJECT
 public:
  frmoutput(AppContext& ctx, QWidget* parent = nullptr);

  void refreshView() override;
  // The field of panel 1..5, row 1..10 (SummaryRow order).
  QLineEdit* field(int point, int row) const;
  // The summary as a table: a header row, then one row per quantity with
  // its value at each analysis point.
  TableRows table() const;

 private:
  QWidget* buildPanel(int point);

  // [point][row], both from 1.
  std::array<std::array<QLineEdit*, 11>, 6> fields_{};
};

}  // namespace cragwend::gui
