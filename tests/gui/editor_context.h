// SPDX-License-Identifier: GPL-3.0-or-later
// A small application context for the editor window tests: one project with
// a recording host (so no message box ever opens), the editor windows made
// by the editor factory, and a log of the windows shown and hidden.
#pragma once

#include <QWidget>
#include <map>
#include <memory>
#include <vector>

#include "editors/windows/editor_windows.h"
#include "gui/app_context.h"
#include "gui/child_window.h"
#include "run/open_project.h"
#include "support/recording_host.h"

namespace cragwend::test {

class EditorContext : public gui::AppContext {
 public:
  EditorContext() : project_(&host_) {}
  ~EditorContext() override { windows_.clear(); }  // before the project they listen to

  Project& project() override { return project_; }
  Host& host() override { return host_; }
  void showWindow(Window w) override {
    shown.push_back(w);
    window(w)->show();
  }
  void hideWindow(Window w) override {
    hidden.push_back(w);
    if (windows_.count(w)) windows_[w]->hide();
  }
  void hideTooltip() override {}
  void refreshViews() override {
    for (auto& [id, w] : windows_) w->refreshView();
  }

  // The window of id, created by the factory on first use at a size that a
  // maximised child of a 1280 x 800 main window has.
  gui::ChildWindow* window(Window id) {
    auto& slot = windows_[id];
    if (!slot) {
      slot.reset(gui::createEditorWindow(*this, id, nullptr));
      if (slot && id != Window::frmgrid) slot->resize(1280, 680);
    }
    return slot.get();
  }
  template <class W>
  W* as(Window id) {
    return static_cast<W*>(window(id));
  }

  RecordingHost& messages() { return host_; }
  std::vector<Window> shown, hidden;

 private:
  RecordingHost host_;
  OpenProject project_;
  std::map<Window, std::unique_ptr<gui::ChildWindow>> windows_;
};

}  // namespace cragwend::test
