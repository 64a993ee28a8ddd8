// SPDX-License-Identifier: GPL-3.0-or-later
// The seven input groups of a project, each confirmed by one editor's OK:
// which group an editor window confirms and how the missing-data window
// names it.
#pragma once

#include "model/fields.h"

namespace cragwend {

// The completeness flag (1..7) an editor window confirms; 0 for a window
// that confirms none.
inline int groupOf(Window w) {
  switch (w) {
    case Window::frmcoordinates: return 1;
    case Window::frmcoefficients: return 2;
    case Window::frmrocktypes: return 3;
    case Window::frmnets: return 4;
    case Window::frmstartposition: return 5;
    case Window::frmanalysispoints: return 6;
    case Window::frmcoefficients2: return 7;
    default: return 0;
  }
}

// The group's caption in the missing-data window ("Slope Co-ordinate Data").
inline const char* groupCaption(int group) {
  static const char* const kCaptions[] = {"",
                                          "Slope Co-ordinate Data",
                                          "Co-efficient of restitution Data",
                                          "Rockshape Data",
                                          "Rock Net Data",
                                          "Start Position Data",
                                          "Analysis Point Data",
                                          "Co-efficient of sliding and friction Data"};
  return group >= 1 && group <= 7 ? kCaptions[group] : "";
}

// The groups top to bottom as the missing-data window lists them.
inline constexpr int kGroupsListed[] = {1, 2, 7, 3, 5, 6, 4};

}  // namespace cragwend
