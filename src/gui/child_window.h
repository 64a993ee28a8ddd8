// SPDX-License-Identifier: GPL-3.0-or-later
// Base of every window of the program: keeps the application context,
// re-reads its view on refresh, and tells the main window when the pointer
// moves over its own background (which hides the toolbar tooltip).
#pragma once

#include <QWidget>

#include "gui/app_context.h"

namespace cragwend {
struct Verdict;
}

namespace cragwend::gui {

class ChildWindow : public QWidget {
  Q_OBJECT
 public:
  ChildWindow(AppContext& ctx, Window id, const QString& caption, QWidget* parent = nullptr);
  Window windowId() const { return id_; }
  AppContext& context() { return ctx_; }
  Project& project() { return ctx_.project(); }

  // Re-reads everything the window shows from the project (labels, enabled
  // states, surfaces). Field editors follow the record by themselves.
  virtual void refreshView() {}

 protected:
  void mouseMoveEvent(QMouseEvent* e) override;
  // Shows a core verdict's message, if any; returns its done flag.
  bool showVerdict(const Verdict& v);

 private:
  AppContext& ctx_;
  Window id_;
};

}  // namespace cragwend::gui
