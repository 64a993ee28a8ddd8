// SPDX-License-Identifier: GPL-3.0-or-later
// Child window base; see child_window.h.
#include "gui/child_window.h"

#include <QMouseEvent>

#include "base/verdict.h"

namespace cragwend::gui {

ChildWindow::ChildWindow(AppContext& ctx, Window id, const QString& caption, QWidget* parent)
    : QWidget(parent), ctx_(ctx), id_(id) {
  setWindowTitle(caption);
  setObjectName(QString::fromLatin1(windowName(id)));
  setMouseTracking(true);
}

void ChildWindow::mouseMoveEvent(QMouseEvent* e) {
  // Only movement over the window's own surface counts, not over its controls.
  if (childAt(e->position().toPoint()) == nullptr) ctx_.backgroundMoved(id_);
  QWidget::mouseMoveEvent(e);
}

bool ChildWindow::showVerdict(const Verdict& v) {
  cragwend::show(ctx_.host(), v);
  return v.done;
}

}  // namespace cragwend::gui
