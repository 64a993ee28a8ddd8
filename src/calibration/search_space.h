// SPDX-License-Identifier: GPL-3.0-or-later
// What a calibration may vary: SPACE.json.
//
//   {"parameters": [
//      {"material": "veg", "coefficient": "en", "min": 0.05, "max": 0.7},
//      {"segments": [12, 13, 14], "coefficient": "mu", "min": 0.3, "max": 0.6}],
//    "shapes": [{"shape": "Hexagon", "size": {"b": 0.52}},
//               {"polygon": [[0, 0], [0.95, 0], [0.95, 0.75], [0, 0.75]]}]}
//
// A parameter is one coefficient (materials/coefficients.h) of the regions
// of a material (their material name) or of the listed regions, varied
// between min and max; without min and max the material's range in the
// material library is taken. A shape is named as the rock shape window
// names it, with the dimensions it shows, or given as a polygon (x, y in
// m); each is tried with every sample of the coefficients. Everything else
// stays as the project has it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "materials/coefficients.h"
#include "model/rock_sources.h"

namespace cragwend {

struct MaterialLibraries;

struct SpaceParameter {
  std::string name;             // the column of runs.csv: MATERIAL.COEFFICIENT or segments_12_13_14.COEFFICIENT
  std::string material;         // the regions of this material, or
  std::vector<int> segments;    // these regions (1-based)
  Coefficient coefficient = Coefficient::en;
  std::optional<double> min, max;
  bool rangeFromLibrary = false;  // min and max were taken from the material library
};

struct CandidateShape {
  std::string label;      // runs.csv's shape: "Hexagon b=0.52", "polygon of 4 points"
  RockPopulation shape;   // rocktype and dimensions (or polygon); density and share are the project's
};

struct SearchSpace {
  std::vector<SpaceParameter> parameters;
  std::vector<CandidateShape> shapes;  // empty: the project's rock
};

// Larger files are refused before they are read.
inline constexpr std::size_t kMaxSearchSpaceBytes = 1u << 20;

// Parses the text of SPACE.json, all or nothing; empty when it could be
// read, else what is wrong ("parameters(2).coefficient: \"friction\" is not
// a coefficient; ...").
std::string readSearchSpace(std::string_view text, SearchSpace& out);

// Gives every parameter without min and max the range of its material in
// the libraries; empty when each has one, else which has none.
std::string rangesFromLibrary(SearchSpace& space, const MaterialLibraries& libs);

// The shape number of a name as the rock shape window writes it ("Hexagon",
// "Semi Circle"), any case, blanks ignored; the usual spellings
// "Parallelogram" and "Octagon" too. 0 for none of 1..13.
int shapeNumber(std::string_view name);

}  // namespace cragwend
