// SPDX-License-Identifier: GPL-3.0-or-later
// The file dialogs of open and save: filter "Data Files(*.rox)", default
// extension "rox", a confirmation before an existing file is replaced, and an
// empty name when the user cancels. Behind an interface so that tests can
// answer them without a dialog.
#pragma once

#include <QString>

#include "mainwindow/export_dialog.h"

class QWidget;

namespace cragwend::gui {

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // The file to open, or "" on cancel.
  virtual QString openFileName(QWidget* parent) = 0;
  // The file to save to, "rox" appended when the name has no extension, or
  // "" on cancel.
  virtual QString saveFileName(QWidget* parent) = 0;
  // The export dialog: the folder to export results into ("" on cancel)
  // and whether trajectories.csv is written too.
  virtual ExportChoice exportChoice(QWidget* parent);

  // Asked before New, Open or Quit would drop unsaved changes of the project
  // called name: save them, drop them, or do not go on.
  enum class Unsaved { Save, Discard, Cancel };
  virtual Unsaved askSaveChanges(QWidget* parent, const QString& name);
};

class PlatformFileDialogs : public FileDialogs {
 public:
  QString openFileName(QWidget* parent) override;
  QString saveFileName(QWidget* parent) override;
};

// Appends ".rox" to a name that has no extension.
QString withDefaultExtension(const QString& name);

}  // namespace cragwend::gui
