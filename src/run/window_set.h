// SPDX-License-Identifier: GPL-3.0-or-later
// The program's set of windows as the main window manages them: which are
// ordinary top-level windows rather than children of the client area, which
// the main window's load step creates, and the creation steps that run when
// those windows come into being.
#pragma once

#include <array>

#include "model/fields.h"

namespace cragwend {

struct Project;

// The windows created, hidden, by the main window's load step, in order.
inline constexpr std::array<Window, 6> kLoadWindows{Window::frmcoordinates, Window::frmcoefficients,
                                                   Window::frmnets,        Window::frmrocktypes,
                                                   Window::frmrockshape,   Window::frmstartposition};

// Every window, in the order in which a new project destroys and re-creates
// them (the order of the Window enumeration).
std::array<Window, kWindowCount> allWindows();

// The missing-data window, the advanced options, the histogram buttons and
// the grid dialog stand on their own; every other window is a maximised
// child of the main window's client area.
bool isTopLevel(Window w);

// The state a window sets when it is created: the nets editor clears nnets,
// the rock shape window sets nrockpoints to 1, and the rock shape editor
// resets its grid spacing, starts a fresh sheet and opens its loop. Other
// windows set nothing beyond their default texts, which the record holds.
void runCreationStep(Project& p, Window w);

}  // namespace cragwend
