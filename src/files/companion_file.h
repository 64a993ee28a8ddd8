// SPDX-License-Identifier: GPL-3.0-or-later
// The companion file of a project: what the project file's fixed layout has
// no room for (the sources, the rock populations and the random seed), kept
// beside it as NAME.cragwend.json for NAME.rox and written and read with it.
//
// The file is JSON: {"format": "cragwend companion", "version": 1, "seed":
// "...", "check_timestep": true, "sources": [...], "rocks": [...],
// "materials": [...]} ("check_timestep" only when true);
// docs/companion-file.md describes
// every member. A missing companion means the defaults (no sources, no
// populations, an empty seed); a damaged one is refused as a whole.
#pragma once

#include <string>
#include <vector>

#include "model/rock_sources.h"

namespace cragwend {

inline constexpr int kCompanionVersion = 1;

struct CompanionData {
  CompanionData() = default;
  CompanionData(SourcesAndRocks s, std::string seedText, bool confirmedFlag, std::vector<std::string> names = {})
      : sources(std::move(s)), seed(std::move(seedText)), confirmed(confirmedFlag), materials(std::move(names)) {}

  SourcesAndRocks sources;
  std::string seed;        // the advanced options' "Random seed" text
  bool confirmed = false;  // the sources and rocks were confirmed with OK
  bool checkTimestep = false;  // the advanced options' "Check the time step after the run"
  std::vector<std::string> materials;  // region i's material name at [i - 1] (files/region_materials_json.h)
  bool isDefault() const { return sources.empty() && seed.empty() && !checkTimestep && materials.empty(); }
};

// NAME.cragwend.json beside NAME.rox (any other name: the name plus
// ".cragwend.json").
std::string companionPath(const std::string& projectPath);

// The JSON text of the companion, members in a fixed order, so that the
// same data always gives the same bytes.
std::string writeCompanionText(const CompanionData& c);

// What would keep c from being saved and opened again, in words naming the
// member ("sources(1): a source needs at least one point", "sources(1).vx:
// an exact value takes no sd ..."); empty when nothing would.
std::string companionProblem(const CompanionData& c);

// Parses text into out, all or nothing; unknown members are refused, naming them; an empty string when it could be
// read, else what is wrong ("sources(2).vx: the kind must be exact,
// normal, lognormal or uniform").
std::string readCompanionText(const std::string& text, CompanionData& out);

}  // namespace cragwend
