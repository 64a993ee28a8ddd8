// SPDX-License-Identifier: GPL-3.0-or-later
// Region material names in the companion file; see region_materials_json.h.
#include "files/region_materials_json.h"

namespace cragwend {

namespace {

// Carries region material names between the record's rows, numbered from 1, and a JSON list whose
// place 0 is region 1. The count bounds both the rows walked and the list length accepted on
// reading.
constexpr int kRegions = 50;
namespace fc = field::frmcoefficients;

}  // namespace

std::vector<std::string> regionMaterialNames(const ProjectRecord& r) {
  std::vector<std::string> names;
  // Inner empty names stay because position alone ties a name to its region: "a", "", "b" and 47
  // empty rows give three names.
  for (int i = 1; i <= kRegions; ++i) names.push_back(r.text(fc::txtmaterial, i));
  while (!names.empty() && names.back().empty()) names.pop_back();
  return names;
}

void setRegionMaterialNames(ProjectRecord& r, const std::vector<std::string>& names) {
  // All 50 rows are set, so a shorter list blanks the rest instead of leaving the previous
  // project's names.
  for (int i = 1; i <= kRegions; ++i)
    r.setText(fc::txtmaterial, i, static_cast<size_t>(i) <= names.size() ? names[static_cast<size_t>(i - 1)] : "");
}

nlohmann::ordered_json regionMaterialsJson(const std::vector<std::string>& names) {
  nlohmann::ordered_json a = nlohmann::ordered_json::array();
  for (const std::string& n : names) a.push_back(n);
  return a;
}

std::string readRegionMaterials(const nlohmann::ordered_json& j, std::vector<std::string>& out) {
  if (!j.is_array()) return "materials: not a list of names";
  if (j.size() > static_cast<size_t>(kRegions))
    return "materials: " + std::to_string(j.size()) + " names; the slope has at most " + std::to_string(kRegions) +
           " regions";
  // Collected apart, so a refused list leaves out unchanged.
  std::vector<std::string> names;
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_string()) return "materials(" + std::to_string(i + 1) + "): not a text";
    names.push_back(j[i].get<std::string>());
  }
  out = std::move(names);
  return {};
}

}  // namespace cragwend
