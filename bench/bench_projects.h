// SPDX-License-Identifier: GPL-3.0-or-later
// Projects the benchmarks run: the default project confirmed through the
// editors as an engineer would confirm it, with the rock of choice.
#pragma once

#include <stdexcept>
#include <string>

#include <cmath>

#include "editors/analysis_points_editor.h"
#include "editors/coefficients_editor.h"
#include "editors/nets_editor.h"
#include "editors/rock_shape_editor.h"
#include "editors/rock_types_editor.h"
#include "editors/slope_editor.h"
#include "editors/start_position_editor.h"
#include "model/rock_body.h"
#include "run/confirm_groups.h"
#include "run/open_project.h"

namespace cragwend::bench {

inline void require(const Verdict& v, const char* what) {
  if (!v.done) throw std::runtime_error(std::string(what) + ": " + v.message.text);
}

// Confirms every group of the default project with shape `rocktype` and
// its dimensions a and b; nit rocks, no animation.
inline void confirmDefault(Project& p, int rocktype, const char* a, const char* b, int nit) {
  namespace fr = field::frmrocktypes;
  clickRockOption(p, rocktype);
  p.record.setText(fr::text, 1, a);
  p.record.setText(fr::text, 2, b);
  require(confirmEveryGroup(p), "confirming the groups");
  p.record.setText(field::Form1::Text24, std::to_string(nit));
  p.record.setChecked(field::Form1::Check1, 1, false);
}

// A 50-point profile: a wall from (10, 330) down to (10, 300), then 48
// points every 10 m falling 6 m each with alternate 2 m bumps, to x = 490.
// Every coefficient row gets the texts of row 1. The start stays (25, 70)
// unless moved; move it with startAt.
inline void fiftyPointSlope(Project& p) {
  namespace fc = field::frmcoordinates;
  namespace f1 = field::frmcoefficients;
  namespace f2 = field::frmcoefficients2;
  p.record.setText(fc::Text1, 1, "10");
  p.record.setText(fc::Text2, 1, "330");
  for (int i = 2; i <= 50; ++i) {
    const int x = 10 + 10 * (i - 2), y = 300 - 6 * (i - 2) + (i % 2 == 0 ? 0 : 2);
    p.record.setText(fc::Text1, i, std::to_string(x));
    p.record.setText(fc::Text2, i, std::to_string(y));
  }
  for (FieldId f : {f1::Text1, f1::Text2, f1::Text4, f1::Text5, f2::Text1, f2::Text2, f2::Text3, f2::Text4, f2::text6})
    for (int i = 12; i <= 49; ++i) p.record.setText(f, i, p.record.text(f, 1));
  p.record.setText(field::frmstartposition::Text5, "25");
  p.record.setText(field::frmstartposition::Text6, "310");
}

// Draws a user rock of 29 vertices, counter-clockwise round an egg of
// about 1.2 m by 0.8 m, and closes it (30 entries). Call after the other
// groups are confirmed; it confirms the rock shape and start position.
inline void userRock29(Project& p) {
  clickRockOption(p, 14);
  for (int i = 0; i < 29; ++i) {
    const double t = 2 * 3.14159265358979 * i / 29;
    const double r = 1 + 0.15 * std::sin(3 * t);
    pressOnRock(p, static_cast<float>(0.6 * r * std::cos(t)), static_cast<float>(0.4 * r * std::sin(t)), true);
  }
  require(closeLoop(p), "close loop");
  require(okRockTypes(p), "user rock");
  require(okStartPosition(p), "start position");
}

}  // namespace cragwend::bench
