// SPDX-License-Identifier: GPL-3.0-or-later
// Base of the design output windows (design values, envelopes): child
// windows of the main window that are not part of the project record, so
// they carry no window id of their own. Like every results window they
// re-read the project on refresh, and movement over their own background
// hides the toolbar tooltip.
#pragma once

#include <QWidget>

namespace cragwend {
struct Project;
}

namespace cragwend::gui {

class AppContext;

class DesignWindow : public QWidget {
  Q_OBJECT
 public:
  DesignWindow(AppContext& ctx, const QString& objectName, const QString& caption, QWidget* parent);
  AppContext& context() { return ctx_; }
  Project& project();
  virtual void refreshView() = 0;

 protected:
  void mouseMoveEvent(QMouseEvent* e) override;

 private:
  AppContext& ctx_;
};

}  // namespace cragwend::gui
