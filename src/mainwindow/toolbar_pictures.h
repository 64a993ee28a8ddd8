// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures of the sixteen toolbar buttons, as SVG documents on a 32 by 32
// grid, so that they stay sharp at every display scaling. Each shows what its
// command works on: the page, folder and disk of the files; the slope, the
// bouncing rock, the rolling disc, the rock outline, the start marker, the
// analysis line and the net of the inputs; the falling path of the run; and
// the circles, table, bars and resting rocks of the results.
#pragma once

#include <QByteArray>

namespace cragwend::gui {

// The picture of a toolbar button by its picture name (toolbar_table.h);
// an empty document for an unknown name.
QByteArray toolbarPicture(const char* name);

}  // namespace cragwend::gui
