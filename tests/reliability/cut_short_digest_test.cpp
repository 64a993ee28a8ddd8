// SPDX-License-Identifier: GPL-3.0-or-later
// A rock's digest cut short by a failed allocation: the run carries on
// after running out of memory, so the next digest made on the same thread
// must not inherit anything from it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <new>
#include <utility>
#include <vector>

#include "model/rock_results.h"
#include "model/run_state.h"
#include "results/rock_digest.h"

namespace {

// The allocation of this thread that fails, counted from when it is set; 0
// for none.
thread_local int failingAllocation = 0;

}  // namespace

// Every allocation of this test program comes here; only an armed countdown
// on the calling thread makes one fail.
void* operator new(std::size_t n) {
  if (failingAllocation > 0 && --failingAllocation == 0) throw std::bad_alloc();
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace cragwend {
namespace {

RockTrack trackAlong(std::initializer_list<float> xs) {
  RockTrack t;
  const StepColumns s = t.resize(xs.size(), 100, 10);
  size_t i = 0;
  for (const float x : xs) {
    s.x[i] = x;
    s.y[i] = 1;
    s.vx[i] = s.vy[i] = 1 + 0.1f * static_cast<float>(i);
    s.w[i] = 0;
    ++i;
  }
  return t;
}

std::vector<std::pair<int, float>> cellsOf(const RockDigest& d) {
  std::vector<std::pair<int, float>> out;
  for (const EnvelopeCell& c : d.envelope) out.emplace_back(c.bin, c.ke);
  return out;
}

// Failing each allocation of a digest in turn, until one is made whole:
// after each, the next rock's digest is the one a fresh thread makes.
TEST(CutShortDigest, LeavesNothingForTheNextDigestOfTheThread) {
  SlopeState s;
  s.nslopepoints = 2;
  s.xslope.redim(1, 2);
  s.yslope.redim(1, 2);
  s.xslope(1) = 0;
  s.xslope(2) = 100;
  s.yslope(1) = s.yslope(2) = 0;
  const DigestLayout layout = makeDigestLayout({40}, &s, {});
  const RockTrack next = trackAlong({10.5f, 11.5f, 12.5f, 1.5f});
  RockDigest fresh;
  digestTrack(next, 3, layout, fresh);
  ASSERT_EQ(fresh.envelope.size(), 4u);

  const RockTrack cut = trackAlong({0.5f, 8.5f, 16.5f, 24.5f, 32.5f, 40.5f, 48.5f, 56.5f});
  bool whole = false;
  for (int fail = 1; !whole && fail < 200; ++fail) {
    RockDigest d;
    failingAllocation = fail;
    try {
      digestTrack(cut, 7, layout, d);
      whole = true;
    } catch (const std::bad_alloc&) {
    }
    failingAllocation = 0;
    RockDigest after;
    digestTrack(next, 3, layout, after);
    ASSERT_EQ(cellsOf(after), cellsOf(fresh)) << "after failing allocation " << fail;
  }
  EXPECT_TRUE(whole);
}

}  // namespace
}  // namespace cragwend
