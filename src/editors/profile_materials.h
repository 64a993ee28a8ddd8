// SPDX-License-Identifier: GPL-3.0-or-later
// The surface materials of an imported profile: a survey names the material
// of the surface from each point to the next; once the profile is
// simplified, a region of the slope may span several survey segments, and
// takes the material that covers most of its length.
#pragma once

#include <string>
#include <vector>

#include "editors/profile_import_editor.h"

namespace cragwend {

struct Project;

// The material of each region between kept points (a subsequence of the
// survey's points, matched by their place): the material over the greatest
// length of the survey segments it spans (the first such on a tie). Empty
// when the survey names no material.
std::vector<std::string> keptRegionMaterials(const SurveyProfile& survey, const std::vector<SurveyPoint>& kept);

// "veg (regions 1-3), rock (4, 6-9)", the regions of each name in turn.
std::string regionMaterialsText(const std::vector<std::string>& materials);

// The names into the regions' material fields, the regions after them emptied.
void setImportedMaterials(Project& p, const std::vector<std::string>& materials);

}  // namespace cragwend
