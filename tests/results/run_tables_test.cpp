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

struct Step {
  float x, y, vx, vy, w;
};

// A track of the steps of a rock of mass m (kg) and moment of inertia i
// (kg m^2); its vabs and ke follow from them.
void setSteps(RockTrack& t, const std::vector<Step>& steps, float m = 2000, float i = 2000) {
  const StepColumns c = t.resize(steps.size(), m, i);
  for (size_t s = 0; s < steps.size(); ++s)
    c.x[s] = steps[s].x, c.y[s] = steps[s].y, c.vx[s] = steps[s].vx, c.vy[s] = steps[s].vy, c.w[s] = steps[s].w;
}

// Rock 1 with two steps of awkward values, rock 2 that stored none
// (nsteps -1), rock 3 with one step. Rock 1's vabs is sqrt(1e20 + 1e-14) =
// 1e10 and its ke (0.5 * 2 * 1e20 + 0.5 * 1e-38 * 3.4028235e38^2) / 1000;
// rock 3's vabs 5 (3, 4) and ke 5^2 + 3^2 = 34 (mass and inertia 2000).
RockResults threeRocks() {
  RockResults r;
  r.reset(3, 0);
  setSteps(r.track(1), {{10, 80, 0, 0, 0}, {0.1f, 1.0f / 3, -1e10f, -1e-7f, 3.4028235e38f}}, 2, 1e-38f);
  setSteps(r.track(3), {{47.25f, -0.0f, 3, 4, 3}});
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
  // Without a slope there is no bounce height; a rock not dropped has no end;
  // without sources every rock has source 0, the project's rock and start.
  EXPECT_EQ(rocksCsv(r, 3, context()),
            "rock,end,net,endmode,nsteps,time_s,x_final_m,y_final_m,max_ke_kj,max_bounce_m,source,rock_type,scale,mass_kg,"
            "x0_m,y0_m,vx0_m_s,vy0_m_s,w0_rad_s\n"
            "1,caught,2,4,1,0.5,0.1,0.33333334,5.7896035e+35,,0,0,1,0,0,0,0,0,0\n"
            "2,,,0,-1,,,,,,,,,,,,,,\n"
            "3,numerical_fault,,5,0,0,47.25,-0,34,,0,0,1,0,0,0,0,0,0\n");
  EXPECT_EQ(trajectoriesCsv(r, 3, 0.5f),
            "rock,step,t_s,x_m,y_m,vx_m_s,vy_m_s,w_rad_s,vabs_m_s,ke_kj\n"
            "1,0,0,10,80,0,0,0,0,0\n"
            "1,1,0.5,0.1,0.33333334,-1e+10,-1e-07,3.4028235e+38,1e+10,5.7896035e+35\n"
            "3,0,0,47.25,-0,3,4,3,5,34\n");
}

TEST(RunTables, TheRockCountIsKeptToTheRocksThereAre) {
  const RockResults r = threeRocks();
  EXPECT_EQ(rocksCsv(r, 1, context()),
            "rock,end,net,endmode,nsteps,time_s,x_final_m,y_final_m,max_ke_kj,max_bounce_m,source,rock_type,scale,mass_kg,"
            "x0_m,y0_m,vx0_m_s,vy0_m_s,w0_rad_s\n"
            "1,caught,2,4,1,0.5,0.1,0.33333334,5.7896035e+35,,0,0,1,0,0,0,0,0,0\n");
  EXPECT_EQ(rocksCsv(r, 99, context()), rocksCsv(r, 3, context()));
  EXPECT_EQ(trajectoriesCsv(r, -4, 0.5f), "rock,step,t_s,x_m,y_m,vx_m_s,vy_m_s,w_rad_s,vabs_m_s,ke_kj\n");
}

TEST(RunTables, ALongTableReachesTheStreamWhole) {
  RockResults r;
  r.reset(2, 0);
  std::vector<Step> steps;
  for (int s = 0; s < 20000; ++s) steps.push_back({static_cast<float>(s), 1, 3, 4, 5});  // vabs 5, ke 50
  for (int k = 1; k <= 2; ++k) setSteps(r.track(k), steps);
  std::ostringstream out;
  writeTrajectoriesCsv(out, r, 2, 0.25f);
  const std::string text = out.str();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 40001);
  EXPECT_NE(text.find("\n1,19999,4999.75,19999,1,3,4,5,5,50\n2,0,0,0,1,3,4,5,5,50\n"), std::string::npos);
  EXPECT_TRUE(text.ends_with("\n2,19999,4999.75,19999,1,3,4,5,5,50\n"));
}

}  // namespace
}  // namespace cragwend
