// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures of the rock shape editor's five tools, as SVG documents on a
// 32 by 32 grid: a fresh sheet, the grid, the grid spacing, the 100% view
// and the closing of the outline.
#pragma once

#include <QByteArray>

namespace cragwend::gui {

// The picture of a tool by its control name ("Image3", "Image1", ...); an
// empty document for an unknown name.
QByteArray rockShapeToolPicture(const char* name);

}  // namespace cragwend::gui
