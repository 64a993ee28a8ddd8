// SPDX-License-Identifier: GPL-3.0-or-later
// The toolbar table; see toolbar_table.h.
#include "run/toolbar_table.h"

#include <cstddef>

namespace cragwend {

namespace {

using C = ToolbarCommand;

// Three gaps group the buttons: files | inputs | run | results.
constexpr std::array<ToolbarButton, kToolbarButtons> kButtons{{
    {1, 1, "New", C::New, false, "new"},
    {2, 3, "Open", C::Open, false, "open"},
    {3, 5, "Save", C::Save, false, "save"},
    {4, 7, "Slope Details", C::SlopeDetails, true, "slope"},
    {5, 25, "Coefficients of Restitution", C::Restitution, false, "restitution"},
    {6, 27, "Rolling + Friction Coefficients", C::RollingFriction, false, "friction"},
    {7, 13, "Rock Shape", C::RockShape, false, "rockshape"},
    {8, 23, "Initial Rock Position", C::StartPosition, false, "startposition"},
    {9, 9, "Analysis Points", C::AnalysisPoints, false, "analysispoints"},
    {10, 29, "Net Data", C::Nets, false, "nets"},
    {11, 11, "Run", C::Run, true, "run"},
    {12, 19, "Maximum Zone of Influence", C::MaxZone, true, "maxzone"},
    {13, 21, "Minimum Zone of Influence", C::MinZone, false, "minzone"},
    {14, 17, "Analysis Point Summary", C::Summary, false, "summary"},
    {15, 15, "Histograms", C::Histograms, false, "histograms"},
    {16, 31, "Run out", C::Runout, false, "runout"},
}};

// The rock shape editor's tools, tooltip indices 20..24.
constexpr const char* kShapeTools[5] = {"New", "Set Grid", "Grid Spacing", "Zoom 100", "Close Loop"};

}  // namespace

// The table has static storage, so the reference stays valid for the whole run.
const std::array<ToolbarButton, kToolbarButtons>& toolbarButtons() { return kButtons; }

// The text is found by position, not by the tooltipIndex field, so row n of the table must keep
// index n: index 1 reads element 0 and index 16 element 15. Reordering the rows without
// renumbering them would show the wrong texts.
const char* tooltipText(int index) {
  if (index >= 1 && index <= kToolbarButtons) return kButtons[static_cast<std::size_t>(index - 1)].text;
  // Index 22 reads element 2, "Grid Spacing". The array's five texts match the span from 20 to 24,
  // and a wider span needs more texts or this reads past the end.
  if (index >= kFirstShapeTool && index <= kLastShapeTool) return kShapeTools[index - kFirstShapeTool];
  // Indices 17 to 19 lie between the two ranges and end here as well. A caller must test for null
  // before making a string of the result.
  return nullptr;
}

}  // namespace cragwend
