// SPDX-License-Identifier: GPL-3.0-or-later
// The run-out window frmrockposition, "Final resting places of rocks": the
// title, the slope with every rock's final outline, path and the active nets
// (Picture1, its y ruler picyscale to the left), under it the histogram of
// final positions in 5 m bins on the same horizontal scale (pichisto1), and
// the x ruler under the histogram (picxscale).
#pragma once

#include "gui/child_window.h"

namespace cragwend::gui {

class PlotWidget;
class SavePicture;
class TitleLabel;

class frmrockposition : public ChildWindow {
  Q_OBJECT
 public:
  frmrockposition(AppContext& ctx, QWidget* parent = nullptr);

  void refreshView() override;
  TitleLabel* title() const { return label1_; }
  PlotWidget* plot() const { return picture1_; }
  PlotWidget* histogram() const { return pichisto1_; }
  SavePicture* savePicture() const { return save_; }

 private:
  TitleLabel* label1_ = nullptr;
  PlotWidget* picture1_ = nullptr;
  PlotWidget* picyscale_ = nullptr;
  PlotWidget* pichisto1_ = nullptr;
  PlotWidget* picxscale_ = nullptr;
  SavePicture* save_ = nullptr;
};

}  // namespace cragwend::gui
