// SPDX-License-Identifier: GPL-3.0-or-later
// The "Calibrate" window: the profiles (the open project and any other
// project files of the same slope), the observations (OBS.csv) and the
// search space (SPACE.json), the rocks, budget, seed and threads; then a
// progress bar and Cancel while the candidates run, and, when they are
// done, the ranges, the best candidates and the picture of the stop
// positions. Apply puts the chosen candidate into the open project (which
// is then modified); the best set can be kept as a material.
//
// The candidates run on a copy of the open project, on a thread of their
// own (each candidate on all the threads asked for), so the program keeps
// painting; Cancel ends the calibration after the run in progress and keeps
// the runs done.
#pragma once

#include <QWidget>
#include <atomic>
#include <memory>
#include <thread>

#include "calibration/calibration.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTabWidget;

namespace cragwend::gui {

class AppContext;
class SvgView;

class frmcalibrate : public QWidget {
  Q_OBJECT
 public:
  explicit frmcalibrate(AppContext& ctx, QWidget* parent = nullptr);
  ~frmcalibrate() override;

  // The open project's file ("" for a new one): the profile name the
  // observations' profile column gives it.
  void setProjectFile(const QString& file);
  bool running() const { return worker_.joinable(); }
  const Calibration* calibration() const { return calibration_.get(); }
  const CalibrationResult& result() const { return result_; }

 signals:
  void closed();
  // A candidate went into the open project.
  void applied();
  // A calibration ended (done, stopped or failed).
  void finished();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void start();
  void cancel();
  void progress(int done, int planned, const QString& line);
  void ended();
  void showResults();
  void apply();
  void saveMaterial();
  void saveResults();
  void addProfile();
  void removeProfile();
  void browse(QLineEdit* edit, const QString& filter);
  void setRunning(bool on);
  void say(const QString& text, bool error = false);
  const Candidate* chosen() const;

  AppContext& ctx_;
  QString projectFile_;
  QString calibratedFile_;  // the open project's file when the calibration started
  QListWidget* profiles_ = nullptr;
  QLineEdit *observed_ = nullptr, *space_ = nullptr, *seed_ = nullptr, *output_ = nullptr;
  QSpinBox *rocks_ = nullptr, *budget_ = nullptr, *threads_ = nullptr;
  QPushButton *start_ = nullptr, *cancel_ = nullptr, *apply_ = nullptr, *saveMaterial_ = nullptr,
              *saveResults_ = nullptr, *addProfile_ = nullptr, *removeProfile_ = nullptr;
  QProgressBar* bar_ = nullptr;
  QLabel* status_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  QTableWidget *ranges_ = nullptr, *candidates_ = nullptr;
  SvgView* picture_ = nullptr;

  std::unique_ptr<Calibration> calibration_;
  CalibrationResult result_;
  std::string error_;
  std::thread worker_;
  std::atomic<bool> stop_{false};
};

}  // namespace cragwend::gui
