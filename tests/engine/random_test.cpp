// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's generator is PCG32, so its sequence is the same on every
// platform: the first outputs for seed 42, stream 54 are those of the
// reference implementation (0xa15c02b7, 0x7b47f409, 0xba1d3330), each draw
// taking the top 24 bits.
#include <gtest/gtest.h>

#include <cstdint>

#include "base/random.h"

namespace cragwend {
namespace {

TEST(UniformRandom, MatchesTheReferenceSequence) {
  UniformRandom rng(42, 54);
  for (std::uint32_t out : {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u})
    EXPECT_EQ(rng.next(), static_cast<float>(out >> 8) / 16777216.0f);
  EXPECT_EQ(rng.draws(), 3u);
  rng.reseed(42, 54);
  EXPECT_EQ(rng.draws(), 0u);
  EXPECT_EQ(rng.next(), static_cast<float>(0xa15c02b7u >> 8) / 16777216.0f);
}

}  // namespace
}  // namespace cragwend
