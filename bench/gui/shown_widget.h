// SPDX-License-Identifier: GPL-3.0-or-later
// A plot widget shown and exposed, ready to be painted by a benchmark.
#pragma once

#include <QCoreApplication>
#include <QWindow>

#include "gui/plot_widget.h"

namespace cragwend::gui::bench {

using cragwend::PlotSurface;

struct Shown {
  explicit Shown(const PlotSurface& s) : widget(&s) {
    widget.resize(1600, 900);
    widget.show();
    // Painting happens only once the window system has exposed the widget.
    while (!widget.windowHandle() || !widget.windowHandle()->isExposed()) QCoreApplication::processEvents();
    widget.repaint();
  }
  PlotWidget widget;
};

}  // namespace cragwend::gui::bench
