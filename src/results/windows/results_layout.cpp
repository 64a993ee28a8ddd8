// SPDX-License-Identifier: GPL-3.0-or-later
// Results window building blocks; see results_layout.h.
#include "results/windows/results_layout.h"

#include "gui/plot_widget.h"

namespace cragwend::gui {

// Creates named plot widgets for the results windows, differing in how they take up space. A plot
// expands both ways, while a ruler is fixed at kRulerThickness across its scale.
PlotWidget* plotWidget(const PlotSurface* s, const char* name, QWidget* parent) {
  auto* w = new PlotWidget(s, parent);
  w->setObjectName(QString::fromLatin1(name));
  w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  return w;
}

PlotWidget* xRuler(const PlotSurface* s, QWidget* parent) {
  auto* w = new PlotWidget(s, parent);
  w->setObjectName(QStringLiteral("picxscale"));
  // Only the height is fixed, so the layout can still set the ruler's width to match the plot
  // above.
  w->setFixedHeight(kRulerThickness);
  return w;
}

PlotWidget* yRuler(const PlotSurface* s, QWidget* parent) {
  auto* w = new PlotWidget(s, parent);
  w->setObjectName(QStringLiteral("picyscale"));
  w->setFixedWidth(kRulerThickness);
  return w;
}

}  // namespace cragwend::gui
