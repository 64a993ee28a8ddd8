// SPDX-License-Identifier: GPL-3.0-or-later
// Materials of an imported profile; see profile_materials.h.
#include "editors/profile_materials.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "model/project.h"

namespace cragwend {

// Carries material names from survey points to the regions of a simplified profile, then into a
// summary text and the project's fields. In keptRegionMaterials, names[j] covers the segment from
// point j to j + 1, and the result has one entry fewer than the kept points. It is empty also when
// fewer than two points are kept or names and points differ in number; setImportedMaterials then
// blanks all its fields.
std::vector<std::string> keptRegionMaterials(const SurveyProfile& profile, const std::vector<SurveyPoint>& kept) {
  const std::vector<SurveyPoint>& survey = profile.points;
  const std::vector<std::string>& names = profile.materials;
  const bool any = std::any_of(names.begin(), names.end(), [](const std::string& n) { return !n.empty(); });
  if (!any || kept.size() < 2 || names.size() != survey.size()) return {};
  // The survey index of every kept point, found in order.
  std::vector<size_t> at;
  // The index never moves back, so kept points must come in survey order.
  size_t s = 0;
  for (const SurveyPoint& k : kept) {
    while (s < survey.size() && survey[s].place != k.place) ++s;
    // A place that is not found falls to the last survey point; the check above ensures there is
    // one.
    at.push_back(std::min(s, survey.size() - 1));
  }
  std::vector<std::string> out;
  for (size_t r = 0; r + 1 < at.size(); ++r) {
    // Length of each material over the survey segments of this region, in the order met.
    std::vector<std::pair<std::string, double>> lengths;
    for (size_t j = at[r]; j < at[r + 1]; ++j) {
      const double len = std::hypot(survey[j + 1].x - survey[j].x, survey[j + 1].y - survey[j].y);
      auto it = std::find_if(lengths.begin(), lengths.end(), [&](const auto& e) { return e.first == names[j]; });
      if (it == lengths.end()) lengths.emplace_back(names[j], len);
      else it->second += len;
    }
    // No lengths means both ends share one survey index, so that point's own name is used.
    std::string best = lengths.empty() ? names[at[r]] : lengths.front().first;
    double most = lengths.empty() ? 0 : lengths.front().second;
    // Lengths add up across separate stretches: rock 2, veg 3, rock 2 gives rock, 4 against 3.
    for (const auto& [name, len] : lengths)
      if (len > most) best = name, most = len;
    out.push_back(best);
  }
  return out;
}

std::string regionMaterialsText(const std::vector<std::string>& materials) {
  // Each name with its runs of regions, names in the order they first come.
  std::vector<std::string> order;
  // The map sorts by name, so order is kept apart to remember first appearance.
  std::map<std::string, std::string> runs;
  for (size_t i = 0; i < materials.size();) {
    size_t j = i;
    while (j + 1 < materials.size() && materials[j + 1] == materials[i]) ++j;
    const std::string& name = materials[i];
    if (!runs.count(name)) order.push_back(name);
    std::string& text = runs[name];
    // Regions count from 1: veg, veg, rock, veg gives veg the text "1-2, 4".
    text += (text.empty() ? "" : ", ") + std::to_string(i + 1) + (j > i ? "-" + std::to_string(j + 1) : "");
    i = j + 1;
  }
  std::string out;
  for (const std::string& name : order) {
    const std::string& r = runs[name];
    // A comma or dash in the runs means more than one region, hence the plural.
    const bool several = r.find_first_of(",-") != std::string::npos;
    out += (out.empty() ? "" : ", ") + (name.empty() ? std::string("(none)") : name) + " (region" +
           (several ? "s " : " ") + r + ")";
  }
  return out;
}

void setImportedMaterials(Project& p, const std::vector<std::string>& materials) {
  // Fields count from 1 and the list from 0; names past the fiftieth are not stored.
  for (int i = 1; i <= 50; ++i)
    p.record.setText(field::frmcoefficients::txtmaterial, i,
                     static_cast<size_t>(i) <= materials.size() ? materials[static_cast<size_t>(i - 1)] : "");
}

}  // namespace cragwend
