// SPDX-License-Identifier: GPL-3.0-or-later
// A copy of the program's open project for a calibration to run on: what
// the project file keeps (written and read back, so the copy is what a
// saved and opened project would be), every field text beside it, the
// sources and rock types with their confirmation. Candidates then change
// the copy, never the project the engineer works on.
#pragma once

#include <string>

namespace cragwend {

struct Project;
class OpenProject;

// False with the reason when the project cannot be written (a field that
// is no number a file can keep).
bool copyProject(const Project& from, OpenProject& to, std::string& error);

}  // namespace cragwend
