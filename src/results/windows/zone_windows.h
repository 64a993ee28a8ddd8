// SPDX-License-Identifier: GPL-3.0-or-later
// The zone windows: frmmaxradius "The maximum danger area" and frmminradius
// "The Minimum Danger Area", each the plot of circles along the paths with
// the slope over them (Picture1) and its two rulers; and frmminandmax
// "Minimum and maximum paths", with the same three surfaces, which no
// command draws or shows. The drawing is the core's; the windows paint it.
#pragma once

#include "gui/child_window.h"

namespace cragwend {
class PlotSurface;
}

namespace cragwend::gui {

class PlotWidget;
class SavePicture;

class ZoneWindow : public ChildWindow {
  Q_OBJECT
 public:
  struct Surfaces {
    const PlotSurface* plot;
    const PlotSurface* xruler;
    const PlotSurface* yruler;
  };
  ZoneWindow(AppContext& ctx, Window id, const QString& caption, Surfaces s, QWidget* parent);

  void refreshView() override;
  PlotWidget* plot() const { return picture1_; }
  SavePicture* savePicture() const { return save_; }

 private:
  PlotWidget* picture1_ = nullptr;
  PlotWidget* picxscale_ = nullptr;
  PlotWidget* picyscale_ = nullptr;
  SavePicture* save_ = nullptr;
};

class frmmaxradius : public ZoneWindow {
  Q_OBJECT
 public:
  frmmaxradius(AppContext& ctx, QWidget* parent = nullptr);
};

class frmminradius : public ZoneWindow {
  Q_OBJECT
 public:
  frmminradius(AppContext& ctx, QWidget* parent = nullptr);
};

class frmminandmax : public ZoneWindow {
  Q_OBJECT
 public:
  frmminandmax(AppContext& ctx, QWidget* parent = nullptr);
};

}  // namespace cragwend::gui
