// The per-rock tables: their exact text, a rock that stored no step, and a
// table many times longer than the writer's buffer arriving whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <utility>

#include "model/rock_results.h"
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
  return r;
}

TEST(RunTables, RowsHoldTheShortestDecimalsOfEachRock) {
  const RockResults r = threeRocks();
  EXPECT_EQ(rocksCsv(r, 3),
            "rock,endmode,nsteps,xfinal,yfinal\n"
            "1,4,1,0.1,0.33333334\n"
            "2,0,-1,,\n"
            "3,5,0,47.25,-0\n");
  EXPECT_EQ(trajectoriesCsv(r, 3),
            "rock,step,x,y,vx,vy,w,vabs,ke\n"
            "1,0,10,80,0,0,0,0,0\n"
            "1,1,0.1,0.33333334,-2.5,-1e-07,3.4028235e+38,1e+10,123456.79\n"
            "3,0,47.25,-0,1,2,3,4,5\n");
}

TEST(RunTables, TheRockCountIsKeptToTheRocksThereAre) {
  const RockResults r = threeRocks();
  EXPECT_EQ(rocksCsv(r, 1), "rock,endmode,nsteps,xfinal,yfinal\n1,4,1,0.1,0.33333334\n");
  EXPECT_EQ(rocksCsv(r, 99), rocksCsv(r, 3));
  EXPECT_EQ(trajectoriesCsv(r, -4), "rock,step,x,y,vx,vy,w,vabs,ke\n");
}

TEST(RunTables, ALongTableReachesTheStreamWhole) {
  RockResults r;
  r.reset(2, 0);
  for (int k = 1; k <= 2; ++k)
    for (int s = 0; s < 20000; ++s) addStep(r.track(k), static_cast<float>(s), 1, 2, 3, 4, 5, 6);
  std::ostringstream out;
  writeTrajectoriesCsv(out, r, 2);
  const std::string text = out.str();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 40001);
  EXPECT_NE(text.find("\n1,19999,19999,1,2,3,4,5,6\n2,0,0,1,2,3,4,5,6\n"), std::string::npos);
  EXPECT_TRUE(text.ends_with("\n2,19999,19999,1,2,3,4,5,6\n"));
}

}  // namespace
}  // namespace cragwend
