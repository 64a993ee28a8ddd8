// SPDX-License-Identifier: GPL-3.0-or-later
// The grid dialog of the rock shape editor: the x and y spacing of the grid,
// Apply, Reset to defaults and Cancel. A top-level window that is not modal.
#pragma once

#include "editors/windows/editor_window.h"

namespace cragwend::gui {

class frmgrid : public EditorWindow {
  Q_OBJECT
 public:
  frmgrid(AppContext& ctx, QWidget* parent = nullptr);
};

}  // namespace cragwend::gui
