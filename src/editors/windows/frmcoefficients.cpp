// SPDX-License-Identifier: GPL-3.0-or-later
// Restitution coefficients editor window; see frmcoefficients.h.
#include "editors/windows/frmcoefficients.h"

#include "editors/coefficients_editor.h"
#include "model/project.h"

namespace cragwend::gui {

namespace f = field::frmcoefficients;

// Supplies the restitution columns, view state and okRestitution to the shared coefficient window.
// Each value stands beside its deviation, so the fields run Text1, Text4, Text2, Text5 and not in
// number order. The project is reached through ctx because the base is not yet constructed here.
frmcoefficients::frmcoefficients(AppContext& ctx, QWidget* parent)
    : CoefficientsWindow(ctx, Window::frmcoefficients, QStringLiteral("Restitution Co-efficients"),
                         {{f::Text1, QStringLiteral("en"), QStringLiteral("Text1")},
                          {f::Text4, QStringLiteral("Dev.+/-"), QStringLiteral("Text4")},
                          {f::Text2, QStringLiteral("et"), QStringLiteral("Text2")},
                          {f::Text5, QStringLiteral("Dev.+/-"), QStringLiteral("Text5")}},
                         ctx.project().views.frmcoefficients, okRestitution, parent) {}

}  // namespace cragwend::gui
