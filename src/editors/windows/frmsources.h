// SPDX-License-Identifier: GPL-3.0-or-later
// The "Sources and rocks" editor: a table of sources drawn over the slope
// preview, a table of rock types with a histogram of what the selected
// type's size will draw, confirmed with OK like the other editors. It edits
// a working copy; OK checks it and makes it the project's, Cancel drops it.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "base/plot_surface.h"
#include "model/rock_sources.h"

class QLabel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace cragwend {
struct Project;
}

namespace cragwend::gui {

class AppContext;
class PlotWidget;

class frmsources : public QWidget {
  Q_OBJECT
 public:
  explicit frmsources(AppContext& ctx, QWidget* parent = nullptr);
  // Takes the project's sources and rocks as the working copy.
  void refreshView();
  const SourcesAndRocks& working() const { return working_; }
  // Whether the working copy holds edits that OK or Cancel has not ended.
  bool edited() const { return edited_; }

 signals:
  void closed();
  // OK made the working copy the project's.
  void confirmed();

 protected:
  void showEvent(QShowEvent* e) override;
  // Enter is OK (or the focused button), Escape Cancel, unless a cell is
  // being edited: its editor takes them first.
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void fillTables();
  void setRowTexts(QTableWidget* t, int row);
  void updateStatus();
  void cellEdited(QTableWidget* t, int row, int column);
  std::string cellProblemMessage(QTableWidgetItem* item) const;
  void focusCell(QTableWidget* t, int row, int column);
  QTableWidgetItem* firstRefusedCell(QTableWidget*& table) const;
  void addSource();
  void removeSource();
  void addRockType();
  void removeRockType();
  void ok();
  void cancel();
  void redrawPreviews();
  Project& project();

  AppContext& ctx_;
  SourcesAndRocks working_;
  QTableWidget* sources_ = nullptr;
  QTableWidget* rocks_ = nullptr;
  QLabel* status_ = nullptr;
  PlotSurface preview_{"frmsources.Picture1", colour::white, true};
  PlotSurface histogram_{"frmsources.pichisto", colour::white, true};
  // The rulers: metres beside the preview, the drawn value and the count of
  // draws beside the histogram.
  PlotSurface previewX_{"frmsources.picxscale", colour::white, true};
  PlotSurface previewY_{"frmsources.picyscale", colour::white, true};
  PlotSurface histogramX_{"frmsources.pichistox", colour::white, true};
  PlotSurface histogramY_{"frmsources.pichistoy", colour::white, true};
  PlotWidget* previewWidget_ = nullptr;
  PlotWidget* histogramWidget_ = nullptr;
  std::vector<PlotWidget*> rulerWidgets_;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  bool filling_ = false;
  bool edited_ = false;  // the working copy differs from the project's
};

}  // namespace cragwend::gui
