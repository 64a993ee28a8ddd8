// SPDX-License-Identifier: GPL-3.0-or-later
// The reader of the project file: the whole text is checked into a fresh
// record first, and the project changes only when the file is complete and
// every item is valid.
#pragma once

#include <string>
#include <string_view>

namespace cragwend {

struct Project;

// Reads a project from text into p. Items are separated by commas and line
// ends alike (CR LF, LF or CR; blank lines are ignored) and taken in the
// order of the record layout. Returns what is wrong, for example "line 45
// is not a number", leaving p untouched; an empty string when the project
// has been read. Reading sets every text through the record, so the change
// handling of each field runs as if the engineer typed it; then the nets'
// preview is cleared and nnets and nit are set to 0. nanalysis keeps the
// value the file holds.
std::string readProjectText(Project& p, std::string_view text);

}  // namespace cragwend
