// SPDX-License-Identifier: GPL-3.0-or-later
// The advanced options window: the time increment, the step limit, the rock's
// own restitution coefficients and the nine cut-off velocities. Its fields
// are the data, read when a run starts; OK only hides it. A top-level window
// that does not block the rest of the program.
#pragma once

#include "gui/child_window.h"

namespace cragwend::gui {

class frmadvanced : public ChildWindow {
  Q_OBJECT
 public:
  frmadvanced(AppContext& ctx, QWidget* parent = nullptr);
};

}  // namespace cragwend::gui
