// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a calibration as a material; see calibrated_material.h.
#include "calibration/calibrated_material.h"

#include <ctime>

#include "base/number_text.h"
#include "materials/material_library.h"
#include "materials/segment_materials.h"
#include "results/run_record.h"

namespace cragwend {

namespace {

// Whether every parameter varies the same surface as the first.
bool oneSurface(const SearchSpace& s) {
  // Comparing with the first parameter alone is enough, since equality carries over to the rest.
  // With no parameters the loop does not run, so front() is not touched.
  for (const SpaceParameter& p : s.parameters)
    if (p.material != s.parameters.front().material || p.segments != s.parameters.front().segments) return false;
  return true;
}

}  // namespace

// Works towards a local material and moves it into out as the last step, so a refusal leaves out
// as it was and only sets error.
bool calibratedMaterial(const Calibration& c, const CalibrationResult& r, const std::string& name,
                        const std::string& date, Material& out, std::string& error) {
  const Candidate* best = r.bestCandidate();
  const SearchSpace& space = c.space();
  if (space.parameters.empty() || !oneSurface(space)) {
    error = "a material is one surface: every parameter must vary the same material (or the same regions)";
    return false;
  }
  if (!best || !best->accepted) {
    error = "no candidate was accepted, so there is no calibrated set to keep";
    return false;
  }
  // The first profile with a region of the surface gives the coefficients not varied.
  const CalibrationProfile* at = nullptr;
  // All parameters share one surface, so the regions of the first stand for all. A successful
  // Calibration::prepare() has found regions for each parameter on some profile, which is why at
  // is set after this loop.
  for (const CalibrationProfile& p : c.profiles())
    if (!p.regions().front().empty()) {
      at = &p;
      break;
    }
  Material m = at->startingMaterial(at->regions().front().front());
  m.name = name;
  // Cleared so that a coefficient the calibration did not vary carries no range over from the
  // starting material.
  m.ranges = {};
  for (size_t k = 0; k < space.parameters.size(); ++k) {
    // best->values and r.ranges follow the order of the parameters, m.values and m.ranges that of
    // the coefficients; i translates between them.
    const size_t i = static_cast<size_t>(index(space.parameters[k].coefficient));
    m.values[i] = best->values[k];
    const ParameterRange& g = r.ranges[k];
    // A range needs width: when 0.35 was the only accepted value, least and greatest are equal and
    // no range is stored.
    if (g.minAccepted && g.maxAccepted && *g.minAccepted < *g.maxAccepted)
      m.ranges[i] = CoefficientRange{*g.minAccepted, *g.maxAccepted};
  }
  std::string site;
  int blocks = 0;
  for (const CalibrationProfile& p : c.profiles()) {
    site += (site.empty() ? "" : ", ") + p.name();
    // Counts stop positions, held out or not; a row that only measured a passage adds nothing.
    blocks += static_cast<int>(p.observed().fitStops.size() + p.observed().holdoutStops.size());
  }
  m.source = MaterialSource{};
  m.source.site = site;
  m.source.blocks = blocks;
  m.source.fit = "Kolmogorov-Smirnov D " + numberText(best->ksD(), 4, true) + " (critical " +
                 numberText(best->profiles.front().stops.critical, 4, true) + "), run " + std::to_string(best->run) +
                 " of " + std::to_string(r.candidates.size()) + ", " + std::to_string(r.accepted) +
                 " accepted, " + std::to_string(c.settings().rocks) + " rocks per candidate, seed " +
                 std::to_string(c.settings().seed) + ", program " + programVersion();
  m.source.date = date;
  std::string identified;
  for (size_t k = 0; k < space.parameters.size(); ++k)
    identified += (identified.empty() ? "" : ", ") + std::string(coefficientName(space.parameters[k].coefficient)) +
                  " " + identifiedText(r.ranges[k].identified);
  m.note = "Calibrated against observed stop positions; ranges are those of the accepted candidates. Identified: " +
           identified + ".";
  // Checked on the finished material, since its name, values and ranges are all in place only
  // here.
  if (const std::string problem = materialProblem(m); !problem.empty()) {
    error = problem;
    return false;
  }
  out = std::move(m);
  return true;
}

bool saveCalibratedMaterial(const Material& m, const std::string& path, const MaterialLibraries& libs,
                            std::string& error) {
  if (path.empty()) {
    error = "the user's material library has no place: neither XDG_DATA_HOME nor HOME is set";
    return false;
  }
  MaterialLibrary user;
  // Load, add, save: a library that cannot be read or a material that is refused returns before
  // anything is written.
  if (!loadMaterialLibrary(path, true, user, error)) return false;
  if (!addMaterial(user, m, &libs.builtin, error)) return false;
  return saveMaterialLibrary(path, user, error);
}

std::string todayText() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  // The date takes ten characters and a terminating null, 11 of the 16 bytes.
  char buf[16];
  std::strftime(buf, sizeof buf, "%Y-%m-%d", &utc);
  return buf;
}

}  // namespace cragwend
