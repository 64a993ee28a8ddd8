// SPDX-License-Identifier: GPL-3.0-or-later
// File > "Export results...": the folder the runner's files go into, and
// whether trajectories.csv (every stored step of every rock, hundreds of
// megabytes for a few thousand rocks) is written too; off unless asked for,
// as in the runner.
#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;

namespace cragwend::gui {

struct ExportChoice {
  QString folder;
  bool trajectories = false;
};

class ExportDialog : public QDialog {
  Q_OBJECT
 public:
  ExportDialog(const QString& folder, QWidget* parent = nullptr);
  ExportChoice choice() const;

 private:
  QLineEdit* folder_ = nullptr;
  QCheckBox* trajectories_ = nullptr;
};

}  // namespace cragwend::gui
