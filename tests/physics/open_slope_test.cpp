// SPDX-License-Identifier: GPL-3.0-or-later
// Whole runs on a slope without end walls, with an angular and a round
// rock: a rock that passes the end of the profile ends there, as having
// left it; no rock's centre is ever below the ground beneath it; and no
// rock moves faster than its fall from the start allows, so no impossible
// number reaches the tables.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/engine_fixture.h"
#include "results/bounce_height.h"
#include "run/run_driver.h"

namespace cragwend {
namespace {

namespace fs = field::frmstartposition;

TEST(OpenSlope, RocksLeaveAtItsEndsAndNeverRunUnderTheGround) {
  for (bool round : {false, true}) {
    SCOPED_TRACE(round ? "disc" : "drawn triangle");
    OpenProject p;
    if (round) test::confirmAll(p, 1, "0.5");
    else test::confirmUserTriangle(p);
    test::setSlopeRecord(p, {{5, 90}, {20, 80}, {45, 60}, {60, 58}, {90, 40}, {110, 35}, {140, 20}, {160, 15}, {180, 12}});
    p.record.setText(fs::Text5, "12");
    p.record.setText(fs::Text6, "100");
    p.record.setText(fs::Text7, "2");
    ASSERT_TRUE(confirmEveryGroup(p).done);
    p.record.setText(field::Form1::Text24, "300");
    p.record.setChecked(field::Form1::Check1, 1, false);
    ASSERT_EQ(dropRock(p).status, RunOutcome::Status::Completed);
    const RockResults& r = p.results;
    const double reach = 1.2;  // m, beyond any vertex of either rock
    int left = 0;
    for (int k = 1; k <= r.rocks(); ++k) {
      SCOPED_TRACE(k);
      const int n = r.nsteps(k);
      const double x = r.xhist(n, k), y = r.yhist(n, k);
      if (r.endmode(k) == 5) {
        ASSERT_EQ(r.endreason(k), kLeftProfile);
        ASSERT_TRUE(x > 180 || x < 5 || y < 12) << x << ", " << y;
        ++left;
      } else {
        ASSERT_EQ(r.endmode(k), 4);
      }
      for (int s = 0; s <= n; ++s) {
        const auto h = heightAboveSlope(p.run.slope, r.xhist(s, k), r.yhist(s, k));
        if (h) {
          ASSERT_GT(*h, -1e-3) << "rock " << k << " step " << s << " at " << r.xhist(s, k) << ", " << r.yhist(s, k);
        }
        // Speed from a fall of 100 - y m with the start speed of 2 m/s, and
        // the rock's own size turned into speed at most.
        const double fall = 100 - r.yhist(s, k) + reach;
        ASSERT_LE(std::hypot(r.vxhist(s, k), r.vyhist(s, k)), std::sqrt(4 + 2 * 9.81 * fall) * 1.01) << "step " << s;
      }
    }
    EXPECT_GT(left, 0);  // the run reaches the open end
  }
}

}  // namespace
}  // namespace cragwend
