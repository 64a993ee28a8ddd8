// SPDX-License-Identifier: GPL-3.0-or-later
// Material and calibration commands; see calibration_commands.h.
#include "mainwindow/calibration_commands.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include "calibration/windows/frmcalibrate.h"
#include "editors/profile_import_editor.h"
#include "gui/qt_host.h"
#include "mainwindow/main_window.h"
#include "materials/material_paths.h"
#include "materials/segment_materials.h"
#include "materials/windows/frmmaterials.h"

namespace cragwend::gui {

// The main window is the QObject parent and deletes this object with itself, so the main_
// reference stays usable throughout.
CalibrationCommands::CalibrationCommands(MainWindow& main, QtHost& host) : QObject(&main), main_(main), host_(host) {}

void CalibrationCommands::addOptionsActions(QMenu* options) {
  QAction* materials = options->addAction(QStringLiteral("&Materials..."), this, &CalibrationCommands::showMaterials);
  materials->setObjectName(QStringLiteral("mnumaterials"));
  QAction* calibrate = options->addAction(QStringLiteral("&Calibrate..."), this, &CalibrationCommands::showCalibrate);
  calibrate->setObjectName(QStringLiteral("mnucalibrate"));
}

// The dialog is modal and lives on the stack: exec() returns when it is closed, and nothing of it
// is kept.
void CalibrationCommands::showMaterials() {
  if (main_.running()) return;
  frmmaterials dialog(&main_);
  dialog.exec();
}

void CalibrationCommands::showCalibrate() {
  if (main_.running()) return;
  // calibrateFrame_ is a QPointer and turns null when the frame is deleted, so the next call after
  // destroyWindows() builds a new window.
  if (!calibrateFrame_) {
    auto* w = new frmcalibrate(main_);
    calibrateFrame_ = main_.clientArea()->addSubWindow(w);
    // Closing only hides it, as every child window of the program.
    calibrateFrame_->setAttribute(Qt::WA_DeleteOnClose, false);
    calibrateFrame_->setObjectName(QStringLiteral("frmcalibrate_frame"));
    calibrateFrame_->installEventFilter(&main_);
    connect(w, &frmcalibrate::closed, this, [this] {
      if (calibrateFrame_) calibrateFrame_->hide();
    });
    connect(w, &frmcalibrate::applied, this, [this] { main_.markModified(); });
  }
  // The cast is unchecked; it relies on this frame holding the frmcalibrate put into it above.
  auto* w = static_cast<frmcalibrate*>(calibrateFrame_->widget());
  // Set at each showing, because the current file may have changed while the window was hidden.
  w->setProjectFile(main_.currentFile());
  w->show();
  calibrateFrame_->showMaximized();
  main_.clientArea()->setActiveSubWindow(calibrateFrame_);
}

// Fills the regions and gathers what there is to tell in one message. A library read error does
// not stop the fill; it is added on a line of its own, or stands alone when the fill reports
// nothing.
void CalibrationCommands::fillImportedMaterials(const ProfileImport& im) {
  if (im.materials.empty()) return;
  MaterialLibraries libs;
  std::string error;
  const bool read = loadMaterialLibraries(libs, error);
  std::string text = libraryFillText(fillRegionsFromLibrary(main_.project(), static_cast<int>(im.materials.size()), libs));
  if (!read) text += (text.empty() ? "" : "\n") + std::string("The material library is left out: ") + error;
  if (!text.empty()) host_.message(text);
}

// Deleting the frame deletes the window inside it, and the QPointer clears itself.
void CalibrationCommands::destroyWindows() {
  if (calibrateFrame_) delete calibrateFrame_.data();
}

void CalibrationCommands::refreshViews() {
  if (frmcalibrate* w = calibrate()) w->setProjectFile(main_.currentFile());
}

// Null until the window is first shown, and again after destroyWindows().
frmcalibrate* CalibrationCommands::calibrate() const {
  return calibrateFrame_ ? static_cast<frmcalibrate*>(calibrateFrame_->widget()) : nullptr;
}

}  // namespace cragwend::gui
