// SPDX-License-Identifier: GPL-3.0-or-later
// The pace of an animated run: when the steps and rocks so far are due.
#include "run/animation_pace.h"

#include <gtest/gtest.h>

namespace cragwend {
namespace {

TEST(AnimationPace, SpreadsEachRocksStepsOverItsShareOfTime) {
  AnimationPace pace;
  pace.start(0);
  EXPECT_FALSE(pace.active());
  EXPECT_EQ(pace.dueAt(), 0);

  pace.start(2);  // a rock every half second
  ASSERT_TRUE(pace.active());
  for (int s = 0; s < 500; ++s) pace.step();
  EXPECT_DOUBLE_EQ(pace.dueAt(), 0.25);  // half of the first rock's guessed 1000 steps
  for (int s = 0; s < 1500; ++s) pace.step();
  EXPECT_DOUBLE_EQ(pace.dueAt(), 0.5);   // a long rock waits at its end, not beyond
  pace.rockDone(1);
  EXPECT_DOUBLE_EQ(pace.dueAt(), 0.5);
  for (int s = 0; s < 1000; ++s) pace.step();  // the average is now 2000 steps
  EXPECT_DOUBLE_EQ(pace.dueAt(), 0.75);
  pace.rockDone(1);  // told again: nothing moves
  EXPECT_DOUBLE_EQ(pace.dueAt(), 0.75);
  pace.rockDone(2);
  EXPECT_DOUBLE_EQ(pace.dueAt(), 1.0);
  EXPECT_STREQ(paceCaption(0), "As fast as possible");
  EXPECT_STREQ(paceCaption(5), "1 rock per second");
}

}  // namespace
}  // namespace cragwend
