// SPDX-License-Identifier: GPL-3.0-or-later
// File dialogs; see file_dialogs.h.
#include "mainwindow/file_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace cragwend::gui {

namespace {

// Asks for project names, an export folder and what to do with unsaved changes, and hands a cancel
// back as an empty name, an empty choice or Unsaved::Cancel. Open and save share run(), and the
// export dialog shares the folder it remembers, so each starts where the last accepted one ended.
// That folder is a static of lastFolder() and lasts as long as the process.
const QString kFilter = QStringLiteral("Data Files(*.rox)");
const QString kExtension = QStringLiteral("rox");

// The dialog remembers its folder between uses, as platform dialogs do.
QString& lastFolder() {
  static QString folder;
  return folder;
}

QString run(QWidget* parent, QFileDialog::AcceptMode mode) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog.setNameFilter(kFilter);
  dialog.setDefaultSuffix(kExtension);
  // Replacing an existing file is confirmed by the save dialog itself.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
  if (!lastFolder().isEmpty()) dialog.setDirectory(lastFolder());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  const QString name = dialog.selectedFiles().first();
  lastFolder() = QFileInfo(name).absolutePath();
  return name;
}

}  // namespace

QString withDefaultExtension(const QString& name) {
  // "disc" becomes "disc.rox" and "disc.txt" stays. The empty name of a cancel must stay empty, or
  // callers would take ".rox" for a file to write.
  if (name.isEmpty() || !QFileInfo(name).suffix().isEmpty()) return name;
  return name + QLatin1Char('.') + kExtension;
}

ExportChoice FileDialogs::exportChoice(QWidget* parent) {
  ExportDialog dialog(lastFolder(), parent);
  if (dialog.exec() != QDialog::Accepted) return {};
  ExportChoice c = dialog.choice();
  // Reached on acceptance only; a cancelled export leaves the remembered folder as it was.
  lastFolder() = c.folder;
  return c;
}

FileDialogs::Unsaved FileDialogs::askSaveChanges(QWidget* parent, const QString& name) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Cragwend"),
                  QStringLiteral("The project %1 has unsaved changes.").arg(name), QMessageBox::NoButton, parent);
  box.setObjectName(QStringLiteral("unsavedbox"));
  box.setInformativeText(QStringLiteral("Do you want to save them?"));
  box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
  box.setDefaultButton(QMessageBox::Save);
  for (QAbstractButton* b : box.buttons()) b->setAccessibleName(b->text().remove(QLatin1Char('&')));
  switch (box.exec()) {
    case QMessageBox::Save: return Unsaved::Save;
    case QMessageBox::Discard: return Unsaved::Discard;
    // Any answer but Save or Discard stops the caller, so nothing is dropped by closing the box.
    default: return Unsaved::Cancel;
  }
}

QString PlatformFileDialogs::openFileName(QWidget* parent) { return run(parent, QFileDialog::AcceptOpen); }

QString PlatformFileDialogs::saveFileName(QWidget* parent) {
  return withDefaultExtension(run(parent, QFileDialog::AcceptSave));
}

}  // namespace cragwend::gui
