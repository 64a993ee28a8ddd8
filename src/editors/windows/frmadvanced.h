// SPDX-License-Identifier: GPL-3.0-or-later
// The advanced options window: the time increment, the step limit, the rock's
// own restitution coefficients, the nine cut-off velocities, the random seed
// and whether every run is followed by a time-step check. Its fields are the
// data, read when a run starts. OK checks that the numbers are numbers and
// hides the window; Cancel (or Escape, or closing the window) puts back the
// texts it had when it was shown. A top-level window that does not block the
// rest of the program.
#pragma once

#include "gui/child_window.h"
#include "run/advanced_options.h"

namespace cragwend::gui {

class frmadvanced : public ChildWindow {
  Q_OBJECT
 public:
  frmadvanced(AppContext& ctx, QWidget* parent = nullptr);

  // "&OK" and "&Cancel".
  void ok();
  void cancel();

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void focusField(int fieldId);

  AdvancedTexts shown_;  // the texts when the window was shown
};

}  // namespace cragwend::gui
