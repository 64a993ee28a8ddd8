// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's one uniform random generator in [0, 1).
//
// PCG32 (O'Neill's permuted congruential generator, XSH-RR variant, 64-bit
// state): small, well studied, and defined entirely by integer arithmetic,
// so it gives the same sequence on every platform and compiler. Each draw
// takes the top 24 bits of one 32-bit output and scales them by 2^-24, so a
// draw is an exact single-precision value in [0, 1) and never 1.
//
// The program seeds it once at start with kDefaultSeed and never reseeds it;
// every program start thus replays the same sequence. The command-line runner
// may set another seed.
#pragma once

#include <cstdint>

namespace cragwend {

class UniformRandom {
 public:
  static constexpr std::uint64_t kDefaultSeed = 0x853c49e6748fea9bULL;
  static constexpr std::uint64_t kDefaultStream = 0xda3e39cb94b95bdbULL;

  explicit UniformRandom(std::uint64_t seed = kDefaultSeed, std::uint64_t stream = kDefaultStream) {
    reseed(seed, stream);
  }

  void reseed(std::uint64_t seed, std::uint64_t stream = kDefaultStream) {
    state_ = 0;
    inc_ = (stream << 1u) | 1u;
    next32();
    state_ += seed;
    next32();
    draws_ = 0;
  }

  // The next draw in [0, 1).
  float next() {
    ++draws_;
    return static_cast<float>(next32() >> 8) * (1.0f / 16777216.0f);
  }

  // Number of draws since the last seeding (tests count the draws per impact).
  std::uint64_t draws() const { return draws_; }

 private:
  std::uint32_t next32() {
    std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
  }

  std::uint64_t state_ = 0, inc_ = 1, draws_ = 0;
};

}  // namespace cragwend
