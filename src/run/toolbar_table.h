// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's picture toolbar as data: its sixteen buttons from left to
// right, each with its tooltip index, the numbers of its two picture
// controls, its tooltip text, its command and whether a gap separates it from
// its left neighbour; and the tooltip texts of the rock shape editor's tools.
#pragma once

#include <array>
#include <cstdint>

namespace cragwend {

enum class ToolbarCommand : std::uint8_t {
  New, Open, Save,
  SlopeDetails, Restitution, RollingFriction, RockShape, StartPosition, AnalysisPoints, Nets,
  Run,
  MaxZone, MinZone, Summary, Histograms, Runout
};

struct ToolbarButton {
  int tooltipIndex;        // 1..16: its place from the left and its tooltip
  int normalImage;         // ImageN of the normal picture; its pressed twin is ImageN+1
  const char* text;        // tooltip text
  ToolbarCommand command;
  bool gapBefore;          // a gap sets it apart from the button on its left
  const char* picture;     // name of its picture
};

inline constexpr int kToolbarButtons = 16;

// Left to right.
const std::array<ToolbarButton, kToolbarButtons>& toolbarButtons();

// Tooltip text of a tooltip index: 1..16 the toolbar, 20..24 the rock shape
// editor's tools; nullptr for every other index.
const char* tooltipText(int tooltipIndex);

// First and last tooltip index of the rock shape editor's tools.
inline constexpr int kFirstShapeTool = 20;
inline constexpr int kLastShapeTool = 24;

}  // namespace cragwend
