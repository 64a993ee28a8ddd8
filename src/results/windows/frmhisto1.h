// SPDX-License-Identifier: GPL-3.0-or-later
// The histogram window frmhisto1: the member's title framed above the plot,
// the histogram surface with its value labels and axis titles placed inside
// it in user units, and "&Back", which hides the window. The caption stays
// "Vertical Velocities (m/s)" whichever histogram is shown. The surface
// keeps its drawing until the next histogram replaces it.
#pragma once

#include "gui/child_window.h"

class QPushButton;

namespace cragwend::gui {

class PlotWidget;
class SavePicture;
class TitleLabel;

class frmhisto1 : public ChildWindow {
  Q_OBJECT
 public:
  frmhisto1(AppContext& ctx, QWidget* parent = nullptr);

  void refreshView() override;
  TitleLabel* title() const { return label1_; }
  PlotWidget* plot() const { return pichisto1_; }
  SavePicture* savePicture() const { return save_; }

 private:
  TitleLabel* label1_ = nullptr;
  PlotWidget* pichisto1_ = nullptr;
  SavePicture* save_ = nullptr;
};

}  // namespace cragwend::gui
