// SPDX-License-Identifier: GPL-3.0-or-later
// What every window of the program reaches through the main window: the
// open project, the Qt host, and the child-window services (show, hide,
// the tooltip notifications, a repaint of every view).
#pragma once

#include <array>
#include <functional>
#include <string>

#include "model/fields.h"

class QWidget;

namespace cragwend {
struct Project;
class Host;
class RunMessageList;
}

namespace cragwend::gui {

class TooltipStrip;

class AppContext {
 public:
  virtual ~AppContext() = default;
  virtual Project& project() = 0;
  virtual Host& host() = 0;
  // Shows a child window (maximised inside the main window, or top-level for
  // the windows that are not children), creating it on first touch.
  virtual void showWindow(Window w) = 0;
  virtual void hideWindow(Window w) = 0;
  // Mouse movement over a window's background hides the toolbar tooltip.
  virtual void hideTooltip() = 0;
  // Core state changed outside the record's notifications (a run, a file
  // opened): every open view re-reads what it shows.
  virtual void refreshViews() = 0;

  // Runs a long operation (a run of rocks) on the user-interface thread: the
  // windows keep painting while it works, but the user's input is held off
  // until it returns.
  virtual void runGuarded(const std::function<void()>& work) { work(); }
  // A control that takes input during a guarded run (the run window's Stop
  // button), and its request to end the run after the current rock.
  virtual void letThroughDuringRun(QWidget* w) { (void)w; }
  virtual void requestStop() {}
  // The pace of the next run, rocks per second (0: as fast as it goes).
  virtual void setAnimationPace(double rocksPerSecond) { (void)rocksPerSecond; }
  // A gesture of many events (a drag) is one step of the undo history:
  // held from its press to its release.
  virtual void holdHistory(bool hold) { (void)hold; }
  // The guarded run just ended dropped rocks (a refused run dropped none).
  virtual void runDropped() {}
  // The engine's messages of the run in progress or the last one (none
  // without a program around the window), and whether the user wants them
  // shown.
  virtual RunMessageList* runMessages() { return nullptr; }
  virtual bool showRunMessages() { return true; }
  // A line for the main window's status bar ("" changes nothing).
  virtual void showStatus(const std::string& text) { (void)text; }
  // Opens the user guide at the section of that anchor ("slope", "run", ...).
  virtual void showHelp(const char* section) { (void)section; }

  // The pointer moved over the background of window w (not over one of its
  // controls). Most windows hide the tooltip; the main window decides.
  virtual void backgroundMoved(Window w) {
    (void)w;
    hideTooltip();
  }
  // The pointer moved over a picture button with this tooltip index: 1..16
  // the main toolbar, 20..24 the rock shape editor's tools.
  virtual void hoverTooltip(int tooltipIndex) { (void)tooltipIndex; }
  // The rock shape editor hands over its own tooltip strip and its five
  // tools, in the order of the tooltip indices 20..24, so the one tooltip
  // procedure can place that strip's label under the hovered tool. Pass a
  // null strip to detach (the strip also detaches itself when destroyed).
  virtual void attachToolStrip(TooltipStrip* strip, const std::array<QWidget*, 5>& tools) {
    (void)strip;
    (void)tools;
  }
};

}  // namespace cragwend::gui
