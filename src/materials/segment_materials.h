// SPDX-License-Identifier: GPL-3.0-or-later
// The materials of a project's slope regions: the name each region carries
// (frmcoefficients.txtmaterial(i), kept in the companion file) and the
// coefficients a material puts into a region's fields.
#pragma once

#include <string>
#include <vector>

#include "materials/material_library.h"

namespace cragwend {

struct Project;

// Picks material m for region i (1..50): its name into the region's
// material field, and every coefficient m gives into the region's field, as
// typing would; the coefficients m does not give are left as they are.
void applyMaterial(Project& p, int region, const Material& m);

// The region's name and its nine coefficients, read from its fields (the
// field value rule), as a material of that name.
Material regionMaterial(const Project& p, int region);

// The regions 1..nsegments whose material is name.
std::vector<int> regionsOfMaterial(const Project& p, const std::string& name);

// What filling regions from a library did.
struct LibraryFill {
  std::vector<std::string> filled;   // names found in the library, in region order, once each
  std::vector<std::string> unknown;  // names of regions the library does not hold
};

// Regions 1..regions with a material name the libraries hold take its
// coefficients; the others keep theirs.
LibraryFill fillRegionsFromLibrary(Project& p, int regions, const MaterialLibraries& libs);

// "Materials filled from the library: veg, scree; not in the library (their
// coefficients are left as they were): clay", empty when no region has a
// material.
std::string libraryFillText(const LibraryFill& fill);

}  // namespace cragwend
