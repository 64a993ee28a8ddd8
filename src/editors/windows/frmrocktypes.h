// SPDX-License-Identifier: GPL-3.0-or-later
// The rock shape window: the fourteen shape options, the thickness, density
// and the dimension fields the chosen shape uses, a gallery of the shapes,
// and OK, Cancel and Reset.
#pragma once

#include <array>

#include "base/plot_surface.h"
#include "editors/windows/editor_window.h"

class QFormLayout;

namespace cragwend::gui {

class FieldOption;

class frmrocktypes : public EditorWindow {
  Q_OBJECT
 public:
  frmrocktypes(AppContext& ctx, QWidget* parent = nullptr);
  void refreshView() override;

 private:
  QWidget* buildOptions();
  QWidget* buildVariables();
  QWidget* buildGallery();
  void optionClicked(int n);
  void openShapeEditor();

  std::array<PlotSurface, 15> pictures_;  // gallery, 1..14
  std::array<FieldEdit*, 5> dimensions_{};  // text(1..4)
  QFormLayout* form_ = nullptr;
};

}  // namespace cragwend::gui
