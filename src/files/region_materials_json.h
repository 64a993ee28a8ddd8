// SPDX-License-Identifier: GPL-3.0-or-later
// The regions' material names in the companion file: "materials", a list
// whose entry i - 1 is the name of region i ("" for none), up to the last
// region that has one.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "model/project_record.h"

namespace cragwend {

// The names of regions 1..50 of the record, trailing empty ones left out.
std::vector<std::string> regionMaterialNames(const ProjectRecord& r);
// Puts names into regions 1..50 of the record, emptying the regions after them.
void setRegionMaterialNames(ProjectRecord& r, const std::vector<std::string>& names);

nlohmann::ordered_json regionMaterialsJson(const std::vector<std::string>& names);
// Reads the "materials" member; empty when it could be read, else what is
// wrong with it.
std::string readRegionMaterials(const nlohmann::ordered_json& j, std::vector<std::string>& out);

}  // namespace cragwend
