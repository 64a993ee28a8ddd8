// SPDX-License-Identifier: GPL-3.0-or-later
// Tooltip strip; see tooltip_strip.h.
#include "gui/tooltip_strip.h"

#include <QLabel>
#include <QTimer>

namespace cragwend::gui {

namespace {
// Shows one label, placed under a given widget, and passes a repeating timer's timeouts on as a
// signal; the text, the visibility and the timer state are set by the caller.
constexpr int kTickMs = 100;
}

TooltipStrip::TooltipStrip(const QString& stripName, const QString& labelName, const QString& designCaption,
                           const QString& timerName, QWidget* parent)
    : QWidget(parent) {
  setObjectName(stripName);
  label_ = new QLabel(designCaption, this);
  label_->setObjectName(labelName);
  // Light yellow (255, 255, 192) with a thin border.
  label_->setStyleSheet(QStringLiteral(
      "QLabel { background-color: rgb(255, 255, 192); color: black; border: 1px solid rgb(64, 64, 64);"
      " padding: 0px 3px; }"));
  label_->hide();
  timer_ = new QTimer(this);
  timer_->setObjectName(timerName);
  timer_->setInterval(kTickMs);
  connect(timer_, &QTimer::timeout, this, &TooltipStrip::ticked);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(sizeHint().height());
}

QSize TooltipStrip::sizeHint() const { return QSize(200, label_->sizeHint().height() + 2); }

void TooltipStrip::showTip(const QString& text, const QWidget* under) {
  label_->setText(text);
  label_->adjustSize();
  int left = 0;
  // Mapping through the shared window gives the widget's left edge in strip co-ordinates; a widget
  // of another window goes through screen co-ordinates, and null leaves the label at 0.
  if (under && under->window() == window()) left = mapFrom(window(), under->mapTo(window(), QPoint(0, 0))).x();
  else if (under) left = mapFromGlobal(under->mapToGlobal(QPoint(0, 0))).x();
  label_->move(left, 0);
  label_->show();
  label_->raise();
}

void TooltipStrip::hideTip() { label_->hide(); }

void TooltipStrip::setTimerRunning(bool on) {
  // Calling start() on an active timer begins its interval again, so repeated calls with on set
  // would keep putting off the tick.
  if (on && !timer_->isActive()) timer_->start();
  if (!on) timer_->stop();
}

}  // namespace cragwend::gui
