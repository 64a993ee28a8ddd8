// SPDX-License-Identifier: GPL-3.0-or-later
// Results window factory.
#include "results/windows/results_windows.h"

#include "results/windows/frmhisto1.h"
#include "results/windows/frmouputtoolbar.h"
#include "results/windows/frmoutput.h"
#include "results/windows/frmrockposition.h"
#include "results/windows/zone_windows.h"

namespace cragwend::gui {

// Maps a window id to a newly created results window, handing the context and parent on to its
// constructor. Each call creates another window, so a caller wanting a single one must keep the
// pointer.
ChildWindow* createResultsWindow(AppContext& ctx, Window id, QWidget* parent) {
  switch (id) {
    case Window::frmoutput: return new frmoutput(ctx, parent);
    case Window::frmouputtoolbar: return new frmouputtoolbar(ctx, parent);
    case Window::frmhisto1: return new frmhisto1(ctx, parent);
    case Window::frmrockposition: return new frmrockposition(ctx, parent);
    case Window::frmmaxradius: return new frmmaxradius(ctx, parent);
    case Window::frmminradius: return new frmminradius(ctx, parent);
    case Window::frmminandmax: return new frmminandmax(ctx, parent);
    // Ids without a case here yield nullptr, so the caller can look for the window elsewhere.
    default: return nullptr;
  }
}

}  // namespace cragwend::gui
