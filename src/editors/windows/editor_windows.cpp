// SPDX-License-Identifier: GPL-3.0-or-later
// Editor window factory: the input editors, the rock shape window, the rock
// shape editor and its grid dialog.
#include "editors/windows/editor_windows.h"

#include "editors/windows/frmanalysispoints.h"
#include "editors/windows/frmcoefficients.h"
#include "editors/windows/frmcoefficients2.h"
#include "editors/windows/frmcoordinates.h"
#include "editors/windows/frmgrid.h"
#include "editors/windows/frmnets.h"
#include "editors/windows/frmrockshape.h"
#include "editors/windows/frmrocktypes.h"
#include "editors/windows/frmstartposition.h"

namespace cragwend::gui {

// Turns a window id into a newly built editor window, with one class for each id it handles.
// Nothing is cached here: a second call with the same id builds a second window, so keeping and
// reusing windows is up to the caller. The context and the parent are handed on to the constructor
// unchanged.
ChildWindow* createEditorWindow(AppContext& ctx, Window id, QWidget* parent) {
  switch (id) {
    case Window::frmcoordinates: return new frmcoordinates(ctx, parent);
    case Window::frmcoefficients: return new frmcoefficients(ctx, parent);
    case Window::frmcoefficients2: return new frmcoefficients2(ctx, parent);
    case Window::frmstartposition: return new frmstartposition(ctx, parent);
    case Window::frmanalysispoints: return new frmanalysispoints(ctx, parent);
    case Window::frmnets: return new frmnets(ctx, parent);
    case Window::frmrocktypes: return new frmrocktypes(ctx, parent);
    case Window::frmrockshape: return new frmrockshape(ctx, parent);
    case Window::frmgrid: return new frmgrid(ctx, parent);
    // An id without a case gives nullptr, Window::frmadvanced among them, so the result needs a
    // test before use. A new editor needs its own case above.
    default: return nullptr;
  }
}

}  // namespace cragwend::gui
