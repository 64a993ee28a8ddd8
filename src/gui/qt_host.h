// SPDX-License-Identifier: GPL-3.0-or-later
// The host interface realised with Qt: message boxes with one OK button (the
// information icon only when asked, the title where given), the busy cursor
// on every window, the run window's progress bar, and repaints at display
// rate while a run keeps the user-interface thread busy.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QProgressBar>
#include <functional>

#include "base/host.h"
#include "run/animation_pace.h"
#include "run/run_messages.h"


namespace cragwend::gui {

class QtHost : public QObject, public Host {
  Q_OBJECT
 public:
  explicit QtHost(QObject* parent = nullptr);
  ~QtHost() override;

  void message(const Message& m) override;
  void setBusy(bool busy) override;
  void setProgressMaximum(int maximum) override;
  void setProgressValue(int value) override;
  void idle() override;
  bool stopRequested() override { return stop_; }
  using Host::message;

  // The window message boxes are centred on.
  void setDialogParent(QWidget* w) { dialogParent_ = w; }
  // The progress bar the run reports to (the run window's nitprogress).
  void setProgressBar(QProgressBar* bar) { progress_ = bar; }
  // Called at display rate during a run, before pending paint events are
  // processed: the place to tell views that their surfaces grew.
  void setRepaint(std::function<void()> repaint) { repaint_ = std::move(repaint); }
  // Ends the current run after its current rock.
  void requestStop(bool stop) { stop_ = stop; }
  // Tests replace the message boxes by a recorder.
  void setMessageSink(std::function<void(const Message&)> sink) { sink_ = std::move(sink); }
  bool busy() const { return busyDepth_ > 0; }

  // The engine's messages raised during a run never open a box: they are
  // gathered in this list, which the run window shows ("Show run
  // messages" decides whether it shows it).
  RunMessageList& runMessages() { return runMessages_; }
  void setShowRunMessages(bool show) { showRunMessages_ = show; }
  // The pace of the next run: rocks per second, 0 for as fast as it goes.
  void setPace(double rocksPerSecond) { paceRate_ = rocksPerSecond; }
  bool showRunMessages() const { return showRunMessages_; }
  // While a guarded run lets some controls take input (its Stop button), the
  // repaints during the run deliver input events too; the run guard drops
  // every one that is not for those controls.
  void setInputDuringRun(bool on) { inputDuringRun_ = on; }

  // The title of a message box whose message gives none.
  static QString defaultTitle();

 private:
  QPointer<QWidget> dialogParent_;
  QPointer<QProgressBar> progress_;
  std::function<void()> repaint_;
  std::function<void(const Message&)> sink_;
  QElapsedTimer frame_;
  int idleCalls_ = 0;
  int busyDepth_ = 0;
  bool stop_ = false;
  bool showRunMessages_ = true;
  bool inputDuringRun_ = false;
  RunMessageList runMessages_;
  double paceRate_ = 0;
  AnimationPace pace_;
  QElapsedTimer paceClock_;
  void waitForPace();
};

}  // namespace cragwend::gui
