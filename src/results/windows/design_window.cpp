// SPDX-License-Identifier: GPL-3.0-or-later
// Design window base; see design_window.h.
#include "results/windows/design_window.h"

#include <QMouseEvent>

#include "gui/app_context.h"

namespace cragwend::gui {

// Gives design windows their object name, caption and access to the project, and hides the tooltip
// on moves over bare background.
DesignWindow::DesignWindow(AppContext& ctx, const QString& objectName, const QString& caption, QWidget* parent)
    : QWidget(parent), ctx_(ctx) {
  setObjectName(objectName);
  setWindowTitle(caption);
  // Without tracking, Qt sends move events only while a button is held.
  setMouseTracking(true);
}

Project& DesignWindow::project() { return ctx_.project(); }

void DesignWindow::mouseMoveEvent(QMouseEvent* e) {
  if (childAt(e->position().toPoint()) == nullptr) ctx_.hideTooltip();
  QWidget::mouseMoveEvent(e);
}

}  // namespace cragwend::gui
