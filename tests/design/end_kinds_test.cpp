// SPDX-License-Identifier: GPL-3.0-or-later
// Every way a rock's run can end, each reached by a small fixture run
// through the motion modes: the reason the engine records and the end that
// rocks.csv and the counts give it.
#include <gtest/gtest.h>

#include <limits>

#include "engine/engine_fixture.h"
#include "model/run_state.h"
#include "results/end_modes.h"
#include "results/run_tables.h"

namespace cragwend {
namespace {

struct Case {
  const char* name;
  int32 maxarray;
  float x, y, vx, vy;
  int16 endmode;
  int16 endreason;
  RockEnd end;
};

// A level floor from x = 0 to 100 at y = 0 and a disc of radius 0.5 m. The
// numbers only need to be out of reach of any sound physics: a rock laid on
// the floor comes to rest long before 20000 steps, a rock high above it
// cannot land within 50 steps, one thrown at 60 m/s from x = 95 is past the
// floor's end within a second, and an infinite velocity cannot be stepped.
TEST(EndKinds, EachEndIsReachedAndNamed) {
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {"laid on the floor", 20000, 50, 0.52f, 0, 0, 4, kNotAbandoned, RockEnd::Stopped},
      {"still falling at the step limit", 50, 50, 500, 0, 0, 5, kTimeOut, RockEnd::TimeOut},
      {"thrown off the end", 300, 95, 5, 60, 0, 5, kLeftProfile, RockEnd::LeftProfile},
      {"an impossible start velocity", 300, 50, 5, inf, 0, 5, kNumericalFault, RockEnd::NumericalFault},
      {"more steps than the step index counts", 40000, 50, 1e6f, 0, 0, 5, kStepIndexOut, RockEnd::StepIndex},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenProject p;
    test::placeSlope(p, {{0, 0}, {100, 0}});
    test::placeRock(p, 1, 0.5);
    test::defaultSettings(p, c.maxarray);
    p.results.reset(1, p.run.rock.nrockpoints);
    test::startRock(p, c.x, c.y, c.vx, c.vy, 0);
    p.run.cur.endreason = kNotAbandoned;
    test::runModes(p);
    storeRock(p.run, p.results, 1);
    EXPECT_EQ(p.results.endmode(1), c.endmode);
    EXPECT_EQ(p.results.endreason(1), c.endreason);
    EXPECT_EQ(rockEnd(p.results, 1, 0, &p.run.slope), c.end);
    const EndModeCounts counts = countEndModes(p.results, 1, 0, {}, &p.run.slope);
    EXPECT_EQ(counts.of(c.end), 1);
    EXPECT_NE(rocksCsv(p.results, 1, {p.run.settings.dt, {}, &p.run.slope}).find(std::string(",") + rockEndKey(c.end) + ","),
              std::string::npos);
    // A numerical fault at the first steps is never sent to "Max Array Size".
    if (c.end != RockEnd::TimeOut) {
      EXPECT_EQ(abandonAdvice(counts).find("\"Max Array Size\" in"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace cragwend
