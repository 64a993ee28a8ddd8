// SPDX-License-Identifier: GPL-3.0-or-later
// A material as the texts of the form that edits it (Options >
// Materials...): the name, each coefficient's value and range, the source
// and the note. An empty value or range leaves that coefficient out;
// numbers take a point as the decimal separator in every locale.
#pragma once

#include <array>
#include <string>

#include "materials/material.h"

namespace cragwend {

struct MaterialTexts {
  std::string name;
  std::array<std::string, kCoefficientCount> value, min, max;  // [index(c)]
  std::string citation, site, blocks, fit, date, note;
};

MaterialTexts materialTexts(const Material& m);

// The material the texts give; empty when they can be read, else what is
// wrong ("en: \"0,3\" is not a number (use a point as the decimal
// separator)"). The entry's own checks (materialProblem) come after.
std::string materialFromTexts(const MaterialTexts& t, Material& out);

}  // namespace cragwend
