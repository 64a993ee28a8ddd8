// SPDX-License-Identifier: GPL-3.0-or-later
// The program's commands for materials and calibration, beside the menus
// the main window builds for the rest: Options > "Materials..." (the
// material libraries, a dialog) and Options > "Calibrate..." (the
// Calibrate window, a child window of the client area, created when first
// shown and destroyed by a new project like every other child window), and
// the library values an imported profile's materials take.
#pragma once

#include <QObject>
#include <QPointer>

class QMdiSubWindow;
class QMenu;

namespace cragwend {
struct ProfileImport;
}

namespace cragwend::gui {

class MainWindow;
class QtHost;
class frmcalibrate;

class CalibrationCommands : public QObject {
  Q_OBJECT
 public:
  CalibrationCommands(MainWindow& main, QtHost& host);

  void addOptionsActions(QMenu* options);

  void showMaterials();
  void showCalibrate();
  // After an imported profile's points went into the slope rows: the
  // regions whose material the libraries hold take its coefficients, and
  // the engineer is told which names the libraries do not hold.
  void fillImportedMaterials(const ProfileImport& im);

  // The main window's own moments: a new project, a refresh of every view.
  void destroyWindows();
  void refreshViews();

  frmcalibrate* calibrate() const;

 private:
  MainWindow& main_;
  QtHost& host_;
  QPointer<QMdiSubWindow> calibrateFrame_;
};

}  // namespace cragwend::gui
