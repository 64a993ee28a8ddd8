// SPDX-License-Identifier: GPL-3.0-or-later
// The writer of the project file: the text of a project in the record
// layout, with CR LF line ends and numbers in the compact decimal form.
#pragma once

#include <string>

namespace cragwend {

struct Project;

// Compact decimal form: "." as the point, no "0" before it (.7, -.05), no
// trailing zeros, no point for whole values, exponent form for very large
// and very small magnitudes (1E-05, 1.5E+20). Numbers of editor fields take
// up to 15 significant digits, single-precision values up to 7.
std::string compactNumber(double value);
std::string compactSingle(float value);

// Writes the whole project into text. False, with what is wrong in reason,
// when an item cannot be written so that it reads back: a field or rock
// value that is not finite, or a count outside its range.
bool writeProjectText(const Project& p, std::string& text, std::string& reason);

}  // namespace cragwend
