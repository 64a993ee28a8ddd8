// SPDX-License-Identifier: GPL-3.0-or-later
// The advanced options window's OK and Cancel. Its fields are the data, read
// when a run starts, so OK only checks them: each number field wholly a
// number (an empty one reads as 0, as it always has), and the random seed
// empty or a whole number; a refusal names the first field in screen order
// that is not, with the hint that a point is the decimal separator when it
// holds a decimal comma. Cancel puts back the texts the window had when it
// was shown. (Here rather than among the editors: the seed's rule is the
// run's.)
#pragma once

#include <string>
#include <vector>

#include "base/verdict.h"
#include "model/fields.h"

namespace cragwend {

class ProjectRecord;
struct Project;

Verdict okAdvancedOptions(const Project& p);

// The texts of every field of the window, to be put back by Cancel.
struct FieldText {
  FieldId field;
  int index;
  std::string text;
};
using AdvancedTexts = std::vector<FieldText>;
AdvancedTexts keepAdvancedTexts(const ProjectRecord& r);
// Puts them back; a text that is the same is left alone (no change is told).
void restoreAdvancedTexts(ProjectRecord& r, const AdvancedTexts& texts);

}  // namespace cragwend
