// SPDX-License-Identifier: GPL-3.0-or-later
// The histogram buttons frmouputtoolbar, "Output Histograms": a small
// floating window with a 5 by 5 grid of picture buttons; the row is the
// quantity (vertical, horizontal, angular, absolute velocity, kinetic
// energy), the column the analysis point. A button shows its pressed
// picture while a mouse button is held and, on release, draws its histogram
// into frmhisto1 and shows that window.
#pragma once

#include <array>

#include "gui/child_window.h"

namespace cragwend {
struct HistogramMember;
}

namespace cragwend::gui {

class PictureButton;

class frmouputtoolbar : public ChildWindow {
  Q_OBJECT
 public:
  frmouputtoolbar(AppContext& ctx, QWidget* parent = nullptr);

  // The button of a quantity row 1..5 (top to bottom) and analysis point 1..5.
  PictureButton* button(int row, int point) const;

  // What the release of a member's button does.
  void histogramButton(const HistogramMember& m);
  // Shows the columns of the last run's analysis points only.
  void refreshView() override;

 private:
  std::array<std::array<PictureButton*, 5>, 5> buttons_{};
  std::array<QWidget*, 5> pointLabels_{};
};

}  // namespace cragwend::gui
