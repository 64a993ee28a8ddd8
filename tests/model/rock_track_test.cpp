// SPDX-License-Identifier: GPL-3.0-or-later
// A rock's stored track: vabs and ke derived from its steps and its own mass
// and moment of inertia, and its block reused only while nothing shares it.
#include <gtest/gtest.h>

#include <cmath>

#include "model/rock_results.h"

namespace cragwend {
namespace {

TEST(RockTrack, SpeedAndEnergyFollowFromTheStepsAndTheRock) {
  struct Case {
    float vx, vy, w, mass, inertia;
    float vabs, ke;  // m/s, kJ
  };
  const Case cases[] = {
      {3, -4, 0, 2000, 7, 5, 25},                 // (0.5 * 2000 * 25) / 1000
      {0, 0, -2, 100, 500, 0, 1},                 // spin only: 0.5 * 500 * 4 / 1000
      {-6, 8, 1, 30, 40, 10, 1.52f},              // (0.5 * 30 * 100 + 0.5 * 40 * 1) / 1000
  };
  RockTrack t;
  for (const Case& c : cases) {
    const StepColumns s = t.resize(1, c.mass, c.inertia);
    s.x[0] = s.y[0] = 0;
    s.vx[0] = c.vx, s.vy[0] = c.vy, s.w[0] = c.w;
    EXPECT_EQ(t.vabs(0), c.vabs) << c.vx << ", " << c.vy;
    EXPECT_EQ(t.ke(0), c.ke) << c.vx << ", " << c.vy;
  }
}

TEST(RockTrack, TheBlockIsReusedUnlessAPictureSharesIt) {
  RockTrack t;
  StepColumns s = t.resize(100, 1, 1);
  const float* block = s.x;
  s = t.resize(40, 2, 3);  // fewer steps: the same room
  EXPECT_EQ(s.x, block);
  EXPECT_EQ(t.size(), 40u);
  EXPECT_EQ(t.x().data(), block);
  EXPECT_EQ(t.w().size(), 40u);
  EXPECT_EQ(t.rockmass(), 2);
  EXPECT_EQ(t.rockinertia(), 3);
  for (size_t i = 0; i < 40; ++i) s.x[i] = s.y[i] = static_cast<float>(i);

  const SharedPoints path = t.path(1);
  EXPECT_EQ(path.x[0], 1);
  EXPECT_EQ(path.y[38], 39);
  s = t.resize(40, 2, 3);
  EXPECT_NE(s.x, block);  // shared: a new block, the picture's points stay
  EXPECT_EQ(path.x[38], 39);
  EXPECT_TRUE(t.path(40).owner == nullptr);  // no steps from there on

  s = t.resize(0, 0, 0);
  EXPECT_TRUE(t.empty());
  EXPECT_TRUE(t.x().empty());
}

}  // namespace
}  // namespace cragwend
