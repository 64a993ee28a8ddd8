// SPDX-License-Identifier: GPL-3.0-or-later
// The window set; see window_set.h.
#include "run/window_set.h"

#include "editors/rock_shape_editor.h"
#include "model/project.h"

namespace cragwend {

std::array<Window, kWindowCount> allWindows() {
  std::array<Window, kWindowCount> out{};
  // The cast needs the enumeration to run from 0 without gaps up to kWindowCount - 1; a gap would
  // yield a value that is no window.
  for (int i = 0; i < kWindowCount; ++i) out[static_cast<size_t>(i)] = static_cast<Window>(i);
  return out;
}

bool isTopLevel(Window w) {
  return w == Window::frmmissingdata || w == Window::frmadvanced || w == Window::frmouputtoolbar ||
         w == Window::frmgrid;
}

// Creating a window again repeats its reset, so a re-created nets editor sets the count of nets
// back to zero.
void runCreationStep(Project& p, Window w) {
  switch (w) {
    case Window::frmnets:
      p.run.targets.nnets = 0;
      break;
    case Window::frmrocktypes:
      p.run.rock.nrockpoints = 1;
      break;
    case Window::frmrockshape:
      p.run.plot.xgridspace = 1;
      p.run.plot.ygridspace = 1;
      freshSheet(p);
      p.record.rockloopclosed = 0;
      break;
    // Other windows leave the project unchanged.
    default:
      break;
  }
}

}  // namespace cragwend
