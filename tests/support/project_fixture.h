// SPDX-License-Identifier: GPL-3.0-or-later
// Small fixtures: a project confirmed group by group through the editors'
// own OK operations, as an engineer would confirm the default project.
#pragma once

#include <gtest/gtest.h>

#include "editors/analysis_points_editor.h"
#include "editors/coefficients_editor.h"
#include "editors/nets_editor.h"
#include "editors/rock_types_editor.h"
#include "editors/slope_editor.h"
#include "editors/start_position_editor.h"
#include "model/rock_body.h"
#include "run/confirm_groups.h"
#include "run/open_project.h"

namespace cragwend::test {

// Confirms every group of p in the order slope, restitution, rolling and
// friction, rock shape (option `rocktype` with dimension fields a, b, h),
// start position, analysis points, nets. Fails the test on any refusal.
inline void confirmAll(Project& p, int rocktype = 1, const char* a = "0.5", const char* b = "",
                       const char* h = "") {
  namespace fr = field::frmrocktypes;
  clickRockOption(p, rocktype);
  p.record.setText(fr::text, 1, a);
  p.record.setText(fr::text, 2, b);
  p.record.setText(fr::text, 4, h);
  const Verdict v = confirmEveryGroup(p);
  ASSERT_TRUE(v.done) << v.message.text;
}

}  // namespace cragwend::test
