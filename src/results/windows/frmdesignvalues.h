// SPDX-License-Identifier: GPL-3.0-or-later
// The "Design values" window: for the analysis point chosen on its tabs, the
// mean, standard deviation and 50th, 90th, 95th and 98th percentiles of the
// five quantities of the summary and of the bounce height, beside the
// histogram of the bounce heights; under them, a column for every active
// net: the rocks that reached it, were caught and broke through, and where
// and how hard they struck it; and the line of end modes of the last run.
#pragma once

#include "base/plot_surface.h"
#include "gui/table_copy.h"
#include "results/windows/design_window.h"

class QLabel;
class QTabBar;
class QTableWidget;

namespace cragwend::gui {

class PlotWidget;
class TitleLabel;

class frmdesignvalues : public DesignWindow {
  Q_OBJECT
 public:
  frmdesignvalues(AppContext& ctx, QWidget* parent = nullptr);

  void refreshView() override;
  // Every table of the window as a spreadsheet takes it: the values of each
  // analysis point under its name, then the nets (the window's "Copy
  // tables" and Ctrl+C).
  TableRows tables();
  // Shows analysis point index + 1 (a tab).
  void showPoint(int index);

  QTabBar* points() const { return points_; }
  QTableWidget* values() const { return values_; }
  QTableWidget* nets() const { return nets_; }
  QLabel* endModes() const { return endModes_; }
  QLabel* histogramTitle() const { return histogramTitle_; }
  PlotWidget* histogram() const { return histogram_; }
  const PlotSurface& histogramSurface() const { return bounce_; }

 private:
  QWidget* buildValues(QWidget* page);
  QWidget* buildNets(QWidget* page);
  void fillNets();

  PlotSurface bounce_{"frmdesignvalues.picbounce", colour::white, true};
  TitleLabel* title_ = nullptr;
  QLabel* endModes_ = nullptr;
  QTabBar* points_ = nullptr;
  QLabel* noPoints_ = nullptr;
  QTableWidget* values_ = nullptr;
  QLabel* histogramTitle_ = nullptr;
  PlotWidget* histogram_ = nullptr;
  QTableWidget* nets_ = nullptr;
  QLabel* noNets_ = nullptr;
};

}  // namespace cragwend::gui
