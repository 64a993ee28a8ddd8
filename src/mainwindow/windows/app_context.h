// What every window of the program reaches through the main window: the
// open project, the Qt host, and the child-window services (show, hide,
// the tooltip's hide notification, a repaint of every view).
#pragma once

#include "model/fields.h"

namespace cragwend {
struct Project;
class Host;
}

namespace cragwend::gui {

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
};

}  // namespace cragwend::gui
