// SPDX-License-Identifier: GPL-3.0-or-later
// The slope co-ordinates editor window: the 50 rows of x and y paged 25 at a
// time, the preview of the profile with its three extent labels, and the
// OK, clear and cancel buttons. Numbered rulers in metres beside the
// preview follow its scale.
#pragma once

#include "base/plot_surface.h"
#include "editors/windows/editor_window.h"

class QLabel;

namespace cragwend::gui {

class PlotWidget;
class RegionTable;
class TableTools;

class frmcoordinates : public EditorWindow {
  Q_OBJECT
 public:
  frmcoordinates(AppContext& ctx, QWidget* parent = nullptr);
  void refreshView() override;

  RegionTable* table() const { return table_; }
  TableTools* tools() const { return tools_; }
  // The chosen row's point and the region after it, over the preview.
  const PlotSurface& highlight() const { return highlight_; }
  const PlotSurface& xruler() const { return xruler_; }
  const PlotSurface& yruler() const { return yruler_; }

 private:
  // The window's own rulers, drawn from the preview's scale.
  PlotSurface xruler_{"frmcoordinates.picxscale"};
  PlotSurface yruler_{"frmcoordinates.picyscale"};
  PlotSurface highlight_{"frmcoordinates.highlight"};
  void drawHighlight();
  int dragged_ = 0;  // the point row being dragged in the preview
  RegionTable* table_;
  TableTools* tools_ = nullptr;
  PlotWidget* pic_ = nullptr;
  QLabel* lblymax_;
  QLabel* lblorigin_;
  QLabel* lblxmax_;
  QLabel* importNote_;  // where an imported profile came from and its shift
};

}  // namespace cragwend::gui
