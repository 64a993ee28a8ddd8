// SPDX-License-Identifier: GPL-3.0-or-later
// Region materials; see segment_materials.h.
#include "materials/segment_materials.h"

#include <algorithm>

#include "base/number_text.h"
#include "model/project.h"

namespace cragwend {

namespace {

namespace fc = field::frmcoefficients;

// Carries coefficients between materials and the numbered regions of a project's record. Applying
// a material writes its name and values as field texts, and regionMaterial reads them back.
// Filling looks up the name each region already carries and applies the entry found, collecting
// each name once for the report. Regions count from 1, and the loops over them stop at 50.
void addOnce(std::vector<std::string>& list, const std::string& name) {
  if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

}  // namespace

void applyMaterial(Project& p, int region, const Material& m) {
  for (Coefficient c : kAllCoefficients)
    if (const auto v = m.value(c)) p.record.setText(coefficientField(c), region, generalText(*v));
  p.record.setText(fc::txtmaterial, region, m.name);
}

Material regionMaterial(const Project& p, int region) {
  Material m;
  m.name = p.record.text(fc::txtmaterial, region);
  // Taken from the fields, not from a library, so changes made after a material was picked are
  // included.
  for (Coefficient c : kAllCoefficients)
    m.values[static_cast<size_t>(index(c))] = p.record.value(coefficientField(c), region);
  return m;
}

std::vector<int> regionsOfMaterial(const Project& p, const std::string& name) {
  std::vector<int> out;
  // Points bound the segments: 11 points give regions 1 to 10, and no points give an empty loop.
  const int n = std::min<int>(p.run.slope.nslopepoints - 1, 50);
  for (int i = 1; i <= n; ++i)
    if (!name.empty() && p.record.text(fc::txtmaterial, i) == name) out.push_back(i);
  return out;
}

LibraryFill fillRegionsFromLibrary(Project& p, int regions, const MaterialLibraries& libs) {
  LibraryFill fill;
  for (int i = 1; i <= std::min(regions, 50); ++i) {
    const std::string name = p.record.text(fc::txtmaterial, i);
    if (name.empty()) continue;
    if (const Material* m = libs.find(name)) {
      // Overwrites coefficients changed by hand in this region wherever the library entry gives a
      // value.
      applyMaterial(p, i, *m);
      addOnce(fill.filled, name);
    } else {
      addOnce(fill.unknown, name);
    }
  }
  return fill;
}

std::string libraryFillText(const LibraryFill& fill) {
  std::string out;
  if (!fill.filled.empty()) out = "Materials filled from the library: " + joined(fill.filled);
  // Standing alone, this half supplies its own "Materials"; after the first half it continues with
  // ";".
  if (!fill.unknown.empty())
    out += std::string(out.empty() ? "Materials" : ";") +
           " not in the library (their coefficients are left as they were): " + joined(fill.unknown);
  return out;
}

}  // namespace cragwend
