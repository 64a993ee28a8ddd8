// SPDX-License-Identifier: GPL-3.0-or-later
// The start position editor window: the rock's start point, velocities and
// start rotation, and the picture of the slope with the rock, in which the
// left button places the rock and the right button zooms. Numbered rulers
// in metres beside the picture follow its scale through every zoom.
#pragma once

#include "base/plot_surface.h"
#include "editors/windows/editor_window.h"

namespace cragwend::gui {

class frmstartposition : public EditorWindow {
  Q_OBJECT
 public:
  frmstartposition(AppContext& ctx, QWidget* parent = nullptr);
  void refreshView() override;

  PlotWidget* picture() const { return picture_; }
  const PlotSurface& xruler() const { return xruler_; }
  const PlotSurface& yruler() const { return yruler_; }

 private:
  void pressed(float x, float y, Qt::MouseButton button);
  void moved(float x, float y, Qt::MouseButtons buttons);
  void released(float x, float y, Qt::MouseButton button);
  void rotate(int stepDegrees);

  // The window's own rulers, drawn from the picture's scale.
  PlotSurface xruler_{"frmstartposition.picxscale"};
  PlotSurface yruler_{"frmstartposition.picyscale"};
  PlotWidget* picture_;
};

}  // namespace cragwend::gui
