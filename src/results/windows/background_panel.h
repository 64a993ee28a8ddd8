// SPDX-License-Identifier: GPL-3.0-or-later
// A frame that groups controls of a results window. Its own empty surface is
// part of the window's background: movement over it is reported as movement
// over the window's background (which hides the toolbar tooltip), as the
// window's own surface reports it; movement over its controls is not.
#pragma once

#include <QFrame>

#include "model/fields.h"

namespace cragwend::gui {

class AppContext;

class BackgroundPanel : public QFrame {
  Q_OBJECT
 public:
  BackgroundPanel(AppContext& ctx, Window window, QWidget* parent);

 protected:
  void mouseMoveEvent(QMouseEvent* e) override;

 private:
  AppContext& ctx_;
  Window window_;
};

}  // namespace cragwend::gui
