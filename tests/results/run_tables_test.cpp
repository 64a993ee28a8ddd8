// SPDX-License-Identifier: GPL-3.0-or-later
// The per-rock tables: their exact text, a rock that stored no step, and a
// table many times longer than the writer's buffer arriving whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <utility>

#include "model/rock_results.h"
#include "model/run_state.h"
#include "results/run_tables.h"

namespace cragwend {
namespace {

void addStep(RockTrack& t, float x, float y, float vx, float vy, float w, float vabs, float ke) {
  for (auto [v, value] : {std::pair{&t.x, x}, {&t.y, y}, {&t.vx, vx}, {&t.vy, vy}, {&t.w, w}, {&t.vabs, vabs},
                          {&t.ke, ke}})
    v->push_back(value);
}

// Rock 1 with two steps of awkward values, rock 2 that stored none
// (nsteps -1), rock 3 with one step.
RockResults threeRocks() {
  RockResults r;
  r.reset(3, 0);
  addStep(r.track(1), 10, 80, 0, 0, 0, 0, 0);
  addStep(r.track(1), 0.1f, 1.0f / 3, -2.5f, -1e-7f, 3.4028235e38f, 1e10f, 123456.79f);
  addStep(r.track(3), 47.25f, -0.0f, 1, 2, 3, 4, 5);
  r.nsteps(1) = 1;
  r.nsteps(2) = -1;
  r.nsteps(3) = 0;
  r.endmode(1) = 4;
  r.endmode(2) = 0;
  r.endmode(3) = 5;
  r.endreason(3) = kNumericalFault;
  return r;
}

// Time increment 0.5 s; rock 1 caught by net 2.
RunTableContext context() { return RunTableContext{0.5f, {0, 2}, nullptr}; }

TEST(RunTables, RowsHoldTheShortestDecimalsOfEachRock) {
  const RockResults r = threeRocks();
  // Without a slope there is no bounce height; a rock not dropped has no end.
  EXPECT_EQ(rocksCsv(r, 3, context()),
            "rock,end,net,endmode,nsteps,time_s,x_final_m,y_final_m,max_ke_kj,max_bounce_m\n"
            "1,caught,2,4,1,0.5,0.1,0.33333334,123456.79,\n"
            "2,,,0,-1,,,,,\n"
            "3,numerical_fault,,5,0,0,47.25,-0,5,\n");
  EXPECT_EQ(trajectoriesCsv(r, 3, 0.5f),
            "rock,step,t_s,x_m,y_m,vx_m_s,vy_m_s,w_rad_s,vabs_m_s,ke_kj\n"
            "1,0,0,10,80,0,0,0,0,0\n"
            "1,1,0.5,0.1,0.33333334,-2.5,-1e-07,3.4028235e+38,1e+10,123456.79\n"
            "3,0,0,47.25,-0,1,2,3,4,5\n");
}

TEST(RunTables, TheRockCountIsKeptToTheRocksThereAre) {
  const RockResults r = threeRocks();
  EXPECT_EQ(rocksCsv(r, 1, context()),
            "rock,end,net,endmode,nsteps,time_s,x_final_m,y_final_m,max_ke_kj,max_bounce_m\n"
            "1,caught,2,4,1,0.5,0.1,0.33333334,123456.79,\n");
  EXPECT_EQ(rocksCsv(r, 99, context()), rocksCsv(r, 3, context()));
  EXPECT_EQ(trajectoriesCsv(r, -4, 0.5f), "rock,step,t_s,x_m,y_m,vx_m_s,vy_m_s,w_rad_s,vabs_m_s,ke_kj\n");
}

TEST(RunTables, ALongTableReachesTheStreamWhole) {
  RockResults r;
  r.reset(2, 0);
  for (int k = 1; k <= 2; ++k)
    for (int s = 0; s < 20000; ++s) addStep(r.track(k), static_cast<float>(s), 1, 2, 3, 4, 5, 6);
  std::ostringstream out;
  writeTrajectoriesCsv(out, r, 2, 0.25f);
  const std::string text = out.str();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 40001);
  EXPECT_NE(text.find("\n1,19999,4999.75,19999,1,2,3,4,5,6\n2,0,0,0,1,2,3,4,5,6\n"), std::string::npos);
  EXPECT_TRUE(text.ends_with("\n2,19999,4999.75,19999,1,2,3,4,5,6\n"));
}

}  // namespace
}  // namespace cragwend
