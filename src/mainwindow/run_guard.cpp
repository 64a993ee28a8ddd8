// SPDX-License-Identifier: GPL-3.0-or-later
// Run guard; see run_guard.h.
#include "mainwindow/run_guard.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <QMouseEvent>
#include <algorithm>

namespace cragwend::gui {

RunGuard::RunGuard(QObject* parent) : QObject(parent) {}

RunGuard::~RunGuard() {
  if (depth_ > 0) qApp->removeEventFilter(this);
}

void RunGuard::begin() {
  if (depth_++ == 0) qApp->installEventFilter(this);
}

void RunGuard::end() {
  if (depth_ == 0) return;
  if (depth_ == 1) {
    // Input queued while the run held it back is delivered now and dropped.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    qApp->removeEventFilter(this);
  }
  --depth_;
}

void RunGuard::letThrough(QWidget* w) {
  std::erase_if(open_, [](const QPointer<QWidget>& p) { return p.isNull(); });
  if (w && std::find(open_.begin(), open_.end(), w) == open_.end()) open_.emplace_back(w);
}

bool RunGuard::isUserInput(int type) {
  switch (static_cast<QEvent::Type>(type)) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::Drop:
      return true;
    default:
      return false;
  }
}

namespace {

// The top-level widget whose platform window is w.
QWidget* widgetOfWindow(QObject* w) {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->windowHandle() == w) return top;
  return nullptr;
}

}  // namespace

bool RunGuard::passes(QWidget* w) const {
  if (!w) return false;
  // A modal box opened by the run (a message of the engine) must be answered.
  if (QWidget* modal = QApplication::activeModalWidget())
    if (w == modal || modal->isAncestorOf(w) || w->window() == modal) return true;
  for (const QPointer<QWidget>& open : open_)
    if (open && open->isEnabled() && open->isVisible() && (w == open || open->isAncestorOf(w))) return true;
  return false;
}

bool RunGuard::eventFilter(QObject* watched, QEvent* e) {
  if (depth_ == 0 || !isUserInput(e->type())) return false;
  if (watched->isWidgetType()) return !passes(static_cast<QWidget*>(watched));
  // The window system delivers input to a top-level platform window first;
  // it reaches the widget under the pointer (or the focus) only if it gets
  // through here.
  if (watched->isWindowType()) {
    QWidget* top = widgetOfWindow(watched);
    if (!top) return true;
    if (QWidget* modal = QApplication::activeModalWidget(); modal && top == modal->window()) return false;
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove: {
        const auto* me = static_cast<QMouseEvent*>(e);
        QWidget* under = top->childAt(top->mapFromGlobal(me->globalPosition().toPoint()));
        return !passes(under ? under : top);
      }
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
        return !passes(QApplication::focusWidget());
      default:
        return true;
    }
  }
  return true;
}

}  // namespace cragwend::gui
