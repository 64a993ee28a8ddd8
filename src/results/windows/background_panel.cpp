// SPDX-License-Identifier: GPL-3.0-or-later
// Background panel; see background_panel.h.
#include "results/windows/background_panel.h"

#include <QMouseEvent>

#include "gui/app_context.h"

namespace cragwend::gui {

BackgroundPanel::BackgroundPanel(AppContext& ctx, Window window, QWidget* parent)
    : QFrame(parent), ctx_(ctx), window_(window) {
  setMouseTracking(true);
}

void BackgroundPanel::mouseMoveEvent(QMouseEvent* e) {
  if (childAt(e->position().toPoint()) == nullptr) ctx_.backgroundMoved(window_);
  // Accepted: the window underneath would otherwise see the panel as a
  // control and report nothing, or report the same movement twice.
  e->accept();
}

}  // namespace cragwend::gui
