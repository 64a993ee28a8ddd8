// SPDX-License-Identifier: GPL-3.0-or-later
// Editing the sources and rock populations by name, as the runner's --set
// edits a field: "sources(2).vx.sd=1.5", "rocks(1).size=mass",
// "sources(1).points=20,75 40,62". An index one past the last adds an entry
// with the defaults; "sources=none" and "rocks=none" remove them all.
#pragma once

#include <string>

namespace cragwend {

struct SourcesAndRocks;

// True when the name of the assignment is one of the sources' or rocks'.
bool isSourcesAssignment(const std::string& assignment);

// Applies one assignment; false with what is wrong, nothing changed.
bool setSourcesField(SourcesAndRocks& sr, const std::string& assignment, std::string& error);

}  // namespace cragwend
