// SPDX-License-Identifier: GPL-3.0-or-later
// The nets editor frmnets as core operations.
#pragma once

#include "base/verdict.h"

namespace cragwend {

struct Project;

// Click of a preset option of row i: 1 "RX-025", 2 "RX-075", 3 "RX-150",
// 4 "User Defined". Selects it in that row and fills the capacities.
void choosePreset(Project& p, int row, int preset);
// The capacity fill of a preset, for every row whose option of it is selected.
void applyPreset(Project& p, int preset);
void pageNets(Project& p, int value);
void previewNets(Project& p);
Verdict okNets(Project& p);
Verdict toolbarNets(Project& p);

}  // namespace cragwend
