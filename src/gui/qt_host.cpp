// SPDX-License-Identifier: GPL-3.0-or-later
// Qt host; see qt_host.h.
#include "gui/qt_host.h"

#include <QApplication>
#include <QMessageBox>
#include <QProgressBar>
#include <QThread>

namespace cragwend::gui {

namespace {
// About one frame of a 60 Hz display.
constexpr qint64 kFrameMs = 16;
// The clock is read only every so many idle calls: a run calls idle at every
// time step, and most steps are far shorter than a frame.
constexpr int kCallsPerClockRead = 16;
}  // namespace

QtHost::QtHost(QObject* parent) : QObject(parent) {}

QtHost::~QtHost() {
  while (busyDepth_ > 0) setBusy(false);
}

QString QtHost::defaultTitle() { return QStringLiteral("Cragwend"); }

void QtHost::message(const Message& m) {
  // One box per rock would bury the Stop button under hundreds of boxes.
  if (busyDepth_ > 0 && runMessages_.add(m)) return;
  if (sink_) {
    sink_(m);
    return;
  }
  QMessageBox box(dialogParent_ ? dialogParent_->window() : nullptr);
  box.setObjectName(QStringLiteral("messagebox"));
  box.setWindowTitle(m.title.empty() ? defaultTitle() : QString::fromStdString(m.title));
  box.setText(QString::fromStdString(m.text));
  box.setIcon(m.information ? QMessageBox::Information : QMessageBox::NoIcon);
  box.setStandardButtons(QMessageBox::Ok);
  // A message raised during a run shows the ordinary pointer, not the busy one.
  if (busyDepth_ > 0) QApplication::setOverrideCursor(Qt::ArrowCursor);
  box.exec();
  if (busyDepth_ > 0) QApplication::restoreOverrideCursor();
}

void QtHost::setBusy(bool busy) {
  if (busy) {
    if (busyDepth_ == 0) {
      // A run begins: its pace starts from now.
      pace_.start(paceRate_);
      paceClock_.start();
    }
    if (busyDepth_++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
  } else if (busyDepth_ > 0) {
    if (--busyDepth_ == 0) QApplication::restoreOverrideCursor();
  }
}

void QtHost::setProgressMaximum(int maximum) {
  if (!progress_) return;
  progress_->setMinimum(0);
  progress_->setMaximum(maximum);
  progress_->setValue(0);
  progress_->setTextVisible(true);
}

void QtHost::setProgressValue(int value) {
  if (progress_) progress_->setValue(value);
  if (pace_.active()) {
    pace_.rockDone(value);
    waitForPace();
  }
  // Rocks may finish faster than a frame; let idle decide whether to paint.
  idleCalls_ = kCallsPerClockRead;
  idle();
}

void QtHost::idle() {
  if (pace_.active()) {
    pace_.step();
    waitForPace();
  }
  if (++idleCalls_ < kCallsPerClockRead) return;
  idleCalls_ = 0;
  if (frame_.isValid() && frame_.elapsed() < kFrameMs) return;
  frame_.restart();
  if (repaint_) repaint_();
  // Paint and timer events only: the user's input waits (and is discarded by
  // the run guard) until the run is over.
  QCoreApplication::processEvents(inputDuringRun_ ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
}

// Until the work so far is due: the windows paint and Stop is taken
// meanwhile; a Stop ends the waiting at once.
void QtHost::waitForPace() {
  while (!stop_ && busyDepth_ > 0 && paceClock_.elapsed() < static_cast<qint64>(1000 * pace_.dueAt())) {
    if (repaint_ && (!frame_.isValid() || frame_.elapsed() >= kFrameMs)) {
      frame_.restart();
      repaint_();
    }
    QCoreApplication::processEvents(inputDuringRun_ ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents, 5);
    QThread::msleep(2);
  }
}

}  // namespace cragwend::gui
