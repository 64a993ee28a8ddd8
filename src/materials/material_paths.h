// SPDX-License-Identifier: GPL-3.0-or-later
// Where the material libraries are kept.
//
// The built-in library is share/cragwend/materials.json of the
// installation: beside the program's bin/ folder (../share/cragwend), in
// the system's data folders ($XDG_DATA_DIRS, /usr/local/share and
// /usr/share by default), or, for a program run from its build folder, in
// the source tree it was built from. The user's library is
// cragwend/materials.json in the user's data folder ($XDG_DATA_HOME, by
// default ~/.local/share), beside the program's other settings.
#pragma once

#include <string>

#include "materials/material_library.h"

namespace cragwend {

// The folder of the running program ("" when it cannot be told).
std::string programFolder();

// The built-in library's file: the first of the places above that holds
// one, given the folder of the program; "" when none does.
std::string builtinMaterialsPath(const std::string& programDir);

// The user's library file; "" when neither $XDG_DATA_HOME nor $HOME is set.
std::string userMaterialsPath();

// Both libraries: the built-in one (none when it is not installed) and the
// user's (empty when the file does not exist yet). False with the reason
// when a file exists but cannot be read; what could be read is kept.
bool loadMaterialLibraries(MaterialLibraries& out, std::string& error, const std::string& programDir = programFolder());

}  // namespace cragwend
