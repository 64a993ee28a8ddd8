// SPDX-License-Identifier: GPL-3.0-or-later
// Properties of the contact physics over whole runs of the example
// projects at five time steps: no step raises the rock's total energy, no
// rock left unfinished hangs in the air, and the time-outs do not grow as
// the time step falls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "files/project_files.h"
#include "model/project.h"
#include "results/bounce_height.h"
#include "run/open_project.h"
#include "run/project_sink.h"
#include "run/run_driver.h"

namespace cragwend {
namespace {

const char* const kExamples[] = {"disc", "square", "octagon", "drawn-rock", "nets-and-analysis"};
const double kSteps[] = {0.02, 0.01, 0.005, 0.0025, 0.00125};

struct Figures {
  int rocks = 0, timeOuts = 0;
  double worstRise = 0;       // J, beyond the allowance
  double highestUnfinished = -1e9;  // m above the ground, less the rock's size
};

// Drops `rocks` rocks of the example at time step dt with 50 s of steps
// (at most 32,000) and checks every stored step of every rock.
Figures runExample(const std::string& name, double dt, int rocks) {
  OpenProject p;
  const Verdict v = openProject(p, std::string(CRAGWEND_SOURCE_DIR) + "/examples/" + name + ".rox");
  EXPECT_TRUE(v.done) << v.message.text;
  p.record.setText(field::Form1::Text24, std::to_string(rocks));
  p.record.setChecked(field::Form1::Check1, 1, false);
  p.record.setText(field::frmadvanced::Text9, std::to_string(dt));
  p.record.setText(field::frmadvanced::Text12, std::to_string(std::min(32000, static_cast<int>(50 / dt + 0.5))));
  std::string reason;
  EXPECT_TRUE(prepareRun(p, reason)) << reason;
  ProjectEngine engine(p);
  const RockBody& rb = p.run.rock;
  double reach = 0;
  for (int j = 1; j <= rb.nrockpoints; ++j) reach = std::max(reach, static_cast<double>(rb.vertexradius(j)));
  Figures f;
  for (int k = 1; k <= rocks; ++k) {
    startRock(p.run);
    EXPECT_TRUE(runModes(engine.ctx));
    const CurrentRock& c = p.run.cur;
    const int last = c.step - 2;
    auto energy = [&](int s) {
      const double vx = c.vxstep(s), vy = c.vystep(s), w = c.wstep(s);
      return 0.5 * rb.rockmass * (vx * vx + vy * vy) + 0.5 * rb.rockinertia * w * w + rb.rockmass * 9.81 * c.ystep(s);
    };
    for (int s = 1; s <= last; ++s) {
      const double before = energy(s - 1), after = energy(s);
      f.worstRise = std::max(f.worstRise, after - before - (1 + 1e-5 * std::fabs(before)));
    }
    ++f.rocks;
    if (c.mode == 5 && c.endreason == kTimeOut) {
      ++f.timeOuts;
      const auto h = heightAboveSlope(p.run.slope, c.xstep(last), c.ystep(last));
      if (h) f.highestUnfinished = std::max(f.highestUnfinished, *h - reach);
    }
  }
  return f;
}

TEST(WholeRunProperties, NoStepGainsEnergyAndNoUnfinishedRockHangsInTheAir) {
  for (const char* name : kExamples) {
    double lastShare = 1;
    for (double dt : kSteps) {
      SCOPED_TRACE(std::string(name) + " dt " + std::to_string(dt));
      // Fewer rocks at the smallest steps keep the test short;
      // CRAGWEND_PROPERTY_ROCKS=100 runs that many at every step (and
      // prints the figures).
      const char* asked = std::getenv("CRAGWEND_PROPERTY_ROCKS");
      const int rocks = asked ? std::max(1, std::atoi(asked)) : (dt >= 0.005 ? 40 : 15);
      const Figures f = runExample(name, dt, rocks);
      if (asked)
        std::printf("%-18s dt %-8g rocks %d  time-outs %d  largest rise beyond rounding %.3g J  highest unfinished %.3g m\n",
                    name, dt, f.rocks, f.timeOuts, f.worstRise, f.highestUnfinished);
      EXPECT_LE(f.worstRise, 0) << "a step raised the total energy by more than rounding";
      EXPECT_LE(f.highestUnfinished, 0) << "a rock ran out of steps above the ground";
      const double share = static_cast<double>(f.timeOuts) / f.rocks;
      EXPECT_LE(share, lastShare + 0.1) << "more time-outs at a smaller time step";
      lastShare = share;
    }
  }
}

}  // namespace
}  // namespace cragwend
