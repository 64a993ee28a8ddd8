// SPDX-License-Identifier: GPL-3.0-or-later
// The "Sources and rock types" results window: for a run with sources or
// rock populations, how far the rocks of each source and of each rock type
// ran, the design values of each rock type's rocks alone at the analysis
// point chosen, and the picture of run-out against rock mass; what the
// exported files hold, in a window. Ctrl+C copies every table.
#pragma once

#include "base/plot_surface.h"
#include "gui/table_copy.h"
#include "results/windows/design_window.h"

class QComboBox;
class QLabel;
class QTableWidget;

namespace cragwend::gui {

class PlotWidget;
class TitleLabel;

class frmpopulations : public DesignWindow {
  Q_OBJECT
 public:
  frmpopulations(AppContext& ctx, QWidget* parent = nullptr);

  void refreshView() override;
  TableRows tables();

  QTableWidget* bySource() const { return bySource_; }
  QTableWidget* byRockType() const { return byType_; }
  QTableWidget* designByType() const { return design_; }
  QComboBox* rockType() const { return typeChoice_; }
  QComboBox* point() const { return pointChoice_; }
  const PlotSurface& massPlot() const { return mass_; }

 private:
  void showDesign();

  PlotSurface mass_{"frmpopulations.picmass", colour::white, true};
  PlotSurface massX_{"frmpopulations.picxscale", colour::white, true};
  PlotSurface massY_{"frmpopulations.picyscale", colour::white, true};
  TitleLabel* title_ = nullptr;
  QLabel* none_ = nullptr;
  QWidget* page_ = nullptr;
  QTableWidget* bySource_ = nullptr;
  QTableWidget* byType_ = nullptr;
  QTableWidget* design_ = nullptr;
  QComboBox* typeChoice_ = nullptr;
  QComboBox* pointChoice_ = nullptr;
  PlotWidget* massWidget_ = nullptr;
  PlotWidget* massXWidget_ = nullptr;
  PlotWidget* massYWidget_ = nullptr;
};

}  // namespace cragwend::gui
