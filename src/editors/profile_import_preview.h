// SPDX-License-Identifier: GPL-3.0-or-later
// The picture of a profile import before it is accepted: every survey point,
// the simplified profile the slope editor will take over them, and the place
// of the largest vertical difference between the two, marked.
#pragma once

#include <optional>

#include "editors/profile_import_editor.h"

namespace cragwend {

class PlotSurface;

struct LargestDifference {
  double x = 0;         // m, of the survey point
  double surveyY = 0;   // m
  double profileY = 0;  // m, of the simplified profile at x
};

// The survey point furthest (vertically) from the simplified profile; none
// when every survey point lies on it.
std::optional<LargestDifference> largestDifference(const ProfileImport& import);

// The survey as grey points joined by a grey line, the simplified profile
// in blue with its kept points, and a red line from the survey point of the
// largest difference to the profile, labelled with the difference; fitted
// with a margin, rulers beside and under it. False when there is nothing to
// draw.
bool drawProfileImportPreview(const ProfileImport& import, PlotSurface& plot, PlotSurface& xruler,
                              PlotSurface& yruler);

}  // namespace cragwend
