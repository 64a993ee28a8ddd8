// SPDX-License-Identifier: GPL-3.0-or-later
// What the client area shows while no project has been opened or started:
// New, Open, the recent projects and the example projects, each a button
// that leads into the program. The main window shows it and answers it.
#pragma once

#include <QFrame>
#include <QStringList>

class QVBoxLayout;

namespace cragwend::gui {

class StartPanel : public QFrame {
  Q_OBJECT
 public:
  explicit StartPanel(QWidget* parent);
  // The recent projects (newest first) and the folder of the examples.
  void setFiles(const QStringList& recent, const QString& examplesFolder);

 signals:
  void newRequested();
  void openRequested();
  void fileChosen(const QString& path);

 private:
  QVBoxLayout* recent_ = nullptr;
  QVBoxLayout* examples_ = nullptr;
};

}  // namespace cragwend::gui
