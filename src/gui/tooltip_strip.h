// SPDX-License-Identifier: GPL-3.0-or-later
// A tooltip strip: a narrow band under a row of picture buttons holding one
// tooltip label (light yellow, thin border, sized to its text, hidden at
// start) and the 100 ms timer that drives it. The main window has one under
// its toolbar; the rock shape editor has one under its tools. What the label
// shows is decided by the one tooltip procedure of the main window.
#pragma once

#include <QWidget>

class QLabel;
class QTimer;

namespace cragwend::gui {

class TooltipStrip : public QWidget {
  Q_OBJECT
 public:
  // labelName/designCaption: the label's object name and its never-shown
  // design caption; timerName: the timer's object name.
  TooltipStrip(const QString& stripName, const QString& labelName, const QString& designCaption,
               const QString& timerName, QWidget* parent = nullptr);

  QLabel* label() const { return label_; }
  QTimer* timer() const { return timer_; }

  // Puts the label at the top of the strip with its left edge at the left
  // edge of `under` (a picture anywhere in the same window), sets its text
  // and shows it.
  void showTip(const QString& text, const QWidget* under);
  void hideTip();
  void setTimerRunning(bool on);
  QSize sizeHint() const override;

 signals:
  void ticked();

 private:
  QLabel* label_;
  QTimer* timer_;
};

}  // namespace cragwend::gui
