// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis points editor window: the count buttons "0" to "5", the x of
// each point in use, and the picture of the slope and rock with the analysis
// lines between its two rulers.
#pragma once

#include <array>

#include "editors/windows/editor_window.h"

namespace cragwend::gui {

class frmanalysispoints : public EditorWindow {
  Q_OBJECT
 public:
  frmanalysispoints(AppContext& ctx, QWidget* parent = nullptr);
  void refreshView() override;

 private:
  std::array<FieldEdit*, 6> fields_{};  // Text1(1..5)
};

}  // namespace cragwend::gui
