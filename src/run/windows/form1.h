// SPDX-License-Identifier: GPL-3.0-or-later
// The run window Form1, "Cragwend Trajectory Paths": the run plot with its
// two rulers and zoom rectangle, the number of rocks, "Animate rock?",
// "zoom100%", "Drop rock" and the progress bar. The drawing is core (the run
// plot procedures); the window forwards its events and paints the surfaces.
#pragma once

#include "base/plot_surface.h"
#include "gui/child_window.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace cragwend::gui {

class PlotWidget;
class SavePicture;

class Form1 : public ChildWindow {
  Q_OBJECT
 public:
  Form1(AppContext& ctx, QWidget* parent = nullptr);

  void refreshView() override;
  // Repaints what the run has drawn since the last frame (called during a run).
  void refreshPlots();

  PlotWidget* plot() const { return picture1_; }
  // "Save picture..." of the plot and its rulers.
  SavePicture* savePicture() const { return savePicture_; }
  QProgressBar* progress() const { return nitprogress_; }
  // "Stop", enabled only while rocks are dropped, and the status line that
  // says after every run how it went and why each rock stopped.
  QPushButton* stopButton() const { return cmdstop_; }
  QLabel* statusLine() const { return lblstatus_; }
  // The engine's messages of the run, one row per text with its count and
  // first rocks; shown while "Show run messages" is on and there are any.
  QTreeWidget* messageList() const { return lstmessages_; }
  void refreshMessages();

  // "Drop rock" and "zoom100%".
  void dropRock();
  void zoomToSlope();
  // "Equal scale": a metre is as long across as up, so a disc looks round.
  // The view then holds the fitted or zoomed extent and widens it in one
  // direction; off, the extent fills the plot (the default).
  QCheckBox* equalScaleBox() const { return equalScale_; }
  // How fast an animated run goes: as fast as possible (at first) or some
  // rocks per second.
  QComboBox* speedBox() const { return speed_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void buildControls();
  void redrawRulers();
  void applyEqualScale();
  static int buttonCode(Qt::MouseButton b);
  static int buttonMask(Qt::MouseButtons b);

  PlotWidget* picture1_ = nullptr;
  SavePicture* savePicture_ = nullptr;
  PlotWidget* picxscale_ = nullptr;
  PlotWidget* picyscale_ = nullptr;
  QProgressBar* nitprogress_ = nullptr;
  QPushButton* command1_ = nullptr;
  QPushButton* cmdstop_ = nullptr;
  QLabel* lblstatus_ = nullptr;
  QTreeWidget* lstmessages_ = nullptr;
  int messagesShown_ = -1;  // the list's revision on screen
  QCheckBox* equalScale_ = nullptr;
  QComboBox* speed_ = nullptr;
  UserScale wanted_;   // the extent last set by a fit or a zoom
  UserScale applied_;  // the scale equal scale last set
};

}  // namespace cragwend::gui
