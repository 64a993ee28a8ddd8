// SPDX-License-Identifier: GPL-3.0-or-later
// The "Time-step check" window: what the check after the last run ran, its
// warning (or that every 95th percentile stayed within the limit), and every
// design value of the run beside the same value of the rocks dropped again at
// half the time step, with their difference; the 95th percentiles that moved
// beyond the limit are marked. The rows are those of timestep_check.csv.
#pragma once

#include "results/windows/design_window.h"

class QCheckBox;
class QLabel;
class QTableWidget;

namespace cragwend::gui {

class TitleLabel;

class frmtimestepcheck : public DesignWindow {
  Q_OBJECT
 public:
  frmtimestepcheck(AppContext& ctx, QWidget* parent = nullptr);

  void refreshView() override;

  QLabel* summary() const { return summary_; }
  QLabel* warning() const { return warning_; }
  QTableWidget* values() const { return values_; }
  // "95th percentiles only": the table shows only those rows.
  QCheckBox* onlyPercentiles() const { return only_; }

 private:
  TitleLabel* title_ = nullptr;
  QLabel* summary_ = nullptr;
  QLabel* warning_ = nullptr;
  QCheckBox* only_ = nullptr;
  QTableWidget* values_ = nullptr;
};

}  // namespace cragwend::gui
