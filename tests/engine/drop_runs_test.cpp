// SPDX-License-Identifier: GPL-3.0-or-later
// Whole runs through the driver: a hundred rocks of each of four shapes on
// the default slope all end at rest or abandoned, a run replays exactly
// from the same seed and with either detection pass, and its final state
// matches the stored hash, so that optimised and debug builds, and later
// changes, are held to the same single-precision results.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>

#include "engine_fixture.h"
#include "run/run_driver.h"

namespace cragwend {
namespace {

struct Shape {
  const char* name;
  int rocktype;
  const char *a, *b;
  std::uint64_t hash;  // of the final state of the 100-rock run
};

const Shape kShapes[] = {
    {"disc", 1, "0.5", "", 0x0edd9bfe75437e28ULL},
    {"square", 7, "", "1", 0x878b75974149f9fdULL},
    {"octagon", 13, "", "0.5", 0x7c44ee7e34d40fc3ULL},
    {"user-drawn triangle", 14, "", "", 0xf47c5d42e8b1cbe3ULL},
};

// FNV-1a over the bytes of every stored value of the run.
class StateHash {
 public:
  template <class T>
  void add(T v) {
    unsigned char bytes[sizeof v];
    std::memcpy(bytes, &v, sizeof v);
    for (unsigned char b : bytes) h_ = (h_ ^ b) * 1099511628211ULL;
  }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 14695981039346656037ULL;
};

std::uint64_t hashResults(const RockResults& r) {
  StateHash h;
  for (int k = 1; k <= r.rocks(); ++k) {
    h.add(r.nsteps(k));
    h.add(r.endmode(k));
    const RockTrack& t = r.track(k);
    for (const auto v : {t.x(), t.y(), t.vx(), t.vy(), t.w()})
      for (float f : v) h.add(f);
    for (size_t s = 0; s < t.size(); ++s) h.add(t.vabs(s));
    for (size_t s = 0; s < t.size(); ++s) h.add(t.ke(s));
    for (int j = 1; j <= r.points(); ++j) {
      h.add(r.xrockfinal(j, k));
      h.add(r.yrockfinal(j, k));
    }
  }
  return h.value();
}

std::unique_ptr<Project> run100(const Shape& s, std::uint64_t seed = UniformRandom::kDefaultSeed,
                                bool plainDetection = false) {
  auto p = std::make_unique<OpenProject>();
  p->run.contact.plainDetection = plainDetection;
  if (s.rocktype == 14) test::confirmUserTriangle(*p);
  else test::confirmAll(*p, s.rocktype, s.a, s.b);
  p->rng.reseed(seed);
  p->record.setText(field::Form1::Text24, "100");
  p->record.setChecked(field::Form1::Check1, 1, false);
  EXPECT_EQ(dropRock(*p).status, RunOutcome::Status::Completed);
  return p;
}

TEST(DropRuns, HundredRocksOfEachShapeEndAndReplay) {
  for (const Shape& s : kShapes) {
    SCOPED_TRACE(s.name);
    const auto first = run100(s), second = run100(s);
    const RockResults& r = first->results;
    ASSERT_EQ(r.rocks(), 100);
    for (int k = 1; k <= 100; ++k) {
      EXPECT_TRUE(r.endmode(k) == 4 || r.endmode(k) == 5) << k;
      EXPECT_GE(r.nsteps(k), 0) << k;
    }
    EXPECT_EQ(hashResults(second->results), hashResults(r));
    EXPECT_EQ(first->rng.draws(), second->rng.draws());
    // The plain detection pass, which tests every pair, gives the same run.
    EXPECT_EQ(hashResults(run100(s, UniformRandom::kDefaultSeed, true)->results), hashResults(r));
    // A change here means the engine's results changed: check why before
    // storing the new value.
    EXPECT_EQ(hashResults(r), s.hash) << std::hex << hashResults(r);
  }
}

// The seed is the only source of difference between runs of one project.
TEST(DropRuns, AnotherSeedGivesOtherTrajectories) {
  const Shape& disc = kShapes[0];
  EXPECT_NE(hashResults(run100(disc, 12345)->results), disc.hash);
}

}  // namespace
}  // namespace cragwend
