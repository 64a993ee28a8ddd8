// SPDX-License-Identifier: GPL-3.0-or-later
// The rock shape window's operations (frmrocktypes).
#pragma once

#include "base/verdict.h"

namespace cragwend {

struct Project;

// OK of frmrocktypes: validates, builds the chosen polygon, computes the
// body. done means the window is hidden.
Verdict okRockTypes(Project& p);

// Click of option n (1..14) of frmrocktypes: selects it and runs its click
// handling. Returns true for "User Defined": the window then hands over to
// the rock shape editor (a first choice of it also starts a new drawing).
bool clickRockOption(Project& p, int n);

// Reset of frmrocktypes: no option selected, no shape chosen.
void resetRockTypes(Project& p);

// Toolbar command "Rock Shape": flags 3 and 5 to recheck, the option of the
// current rocktype selected. The window is then shown.
void toolbarRockShape(Project& p);

}  // namespace cragwend
