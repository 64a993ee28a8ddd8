// SPDX-License-Identifier: GPL-3.0-or-later
// The "Envelopes" window: the slope profile of the last run with the nets,
// the analysis points and the bounce height envelope over the ground, and
// under it on the same horizontal scale the maximum and 95th percentile per
// 1 m of slope of the total kinetic energy, the absolute velocity and the
// bounce height, with their value axes and a legend. The drawing is core
// (envelope_plot.h); the window owns the four surfaces and paints them.
#pragma once

#include <array>

#include "base/plot_surface.h"
#include "results/windows/design_window.h"

class QLabel;

namespace cragwend::gui {

class PlotWidget;
class TitleLabel;

class frmenvelopes : public DesignWindow {
  Q_OBJECT
 public:
  frmenvelopes(AppContext& ctx, QWidget* parent = nullptr);

  void refreshView() override;
  // Whether the last refresh found envelopes to draw.
  bool drawn() const { return drawn_; }
  const PlotSurface& profile() const { return profile_; }
  const PlotSurface& energy() const { return energy_; }
  const PlotSurface& velocity() const { return velocity_; }
  const PlotSurface& height() const { return height_; }

 private:
  PlotSurface profile_{"frmenvelopes.picprofile"}, energy_{"frmenvelopes.picenergy"},
      velocity_{"frmenvelopes.picvelocity"}, height_{"frmenvelopes.picheight"};
  TitleLabel* title_ = nullptr;
  QLabel* note_ = nullptr;
  std::array<PlotWidget*, 4> plots_{};
  bool drawn_ = false;
};

}  // namespace cragwend::gui
