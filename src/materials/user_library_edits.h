// SPDX-License-Identifier: GPL-3.0-or-later
// The edits of Options > Materials...: an entry of the user's library
// added, changed or removed from the texts of its form, and the library
// written to its file at once. An edit that is refused, or whose file
// cannot be written, leaves both the library and the file as they were.
#pragma once

#include <string>

#include "materials/material_form.h"
#include "materials/material_library.h"

namespace cragwend {

// Each returns the reason of a refusal, empty when done. name is the entry
// edited or removed; path the user's library file.
std::string addUserMaterial(MaterialLibraries& libs, const MaterialTexts& t, const std::string& path);
std::string changeUserMaterial(MaterialLibraries& libs, const std::string& name, const MaterialTexts& t,
                               const std::string& path);
std::string removeUserMaterial(MaterialLibraries& libs, const std::string& name, const std::string& path);

}  // namespace cragwend
