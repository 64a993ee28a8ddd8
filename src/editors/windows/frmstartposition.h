// SPDX-License-Identifier: GPL-3.0-or-later
// The start position editor window: the rock's start point, velocities and
// start rotation, and the picture of the slope with the rock, in which the
// left button places the rock and the right button zooms.
#pragma once

#include "editors/windows/editor_window.h"

namespace cragwend::gui {

class frmstartposition : public EditorWindow {
  Q_OBJECT
 public:
  frmstartposition(AppContext& ctx, QWidget* parent = nullptr);

  PlotWidget* picture() const { return picture_; }

 private:
  void pressed(float x, float y, Qt::MouseButton button);
  void moved(float x, float y, Qt::MouseButtons buttons);
  void released(float x, float y, Qt::MouseButton button);
  void rotate(int stepDegrees);

  PlotWidget* picture_;
};

}  // namespace cragwend::gui
