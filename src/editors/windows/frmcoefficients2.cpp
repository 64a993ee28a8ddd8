// SPDX-License-Identifier: GPL-3.0-or-later
// Rolling and friction coefficients editor window; see frmcoefficients2.h.
#include "editors/windows/frmcoefficients2.h"

#include "editors/coefficients_editor.h"
#include "model/project.h"

namespace cragwend::gui {

namespace f = field::frmcoefficients2;

// Supplies the rolling and friction columns, view state and okRollingFriction to the shared
// coefficient window. Two pairs of value and deviation come first, then the ledge deviation on its
// own in Text2. The object name text6 is lower case like its field id. The window id passed here
// also selects the base's rolling-friction help topic.
frmcoefficients2::frmcoefficients2(AppContext& ctx, QWidget* parent)
    : CoefficientsWindow(ctx, Window::frmcoefficients2, QStringLiteral("Rolling and sliding co-efficients"),
                         {{f::Text1, QStringLiteral("Rolling Resistance"), QStringLiteral("Text1")},
                          {f::Text4, QStringLiteral("Dev.+/-"), QStringLiteral("Text4")},
                          {f::Text3, QStringLiteral("Friction "), QStringLiteral("Text3")},
                          {f::text6, QStringLiteral("Dev. +/-"), QStringLiteral("text6")},
                          {f::Text2, QStringLiteral("Ledge Dev.+/-"), QStringLiteral("Text2")}},
                         ctx.project().views.frmcoefficients2, okRollingFriction, parent) {}

}  // namespace cragwend::gui
