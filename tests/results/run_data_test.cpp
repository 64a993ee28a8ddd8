// SPDX-License-Identifier: GPL-3.0-or-later
// run-data.bin: the tracks come back as they were written, vabs and ke
// included, and a file whose vabs or ke do not follow from its steps and
// the project's rock is refused.
#include <gtest/gtest.h>

#include <sstream>

#include "results/run_data.h"
#include "results_fixture.h"

namespace cragwend {
namespace {

// Two rocks of the fixture's rock, one step of each moving and spinning.
std::string writtenRun() {
  OpenProject p;
  test::storeTracks(p, {{{10, 80}, {11, 79, 3, -4, 2}}, {{10, 80, 0.1f, 0.2f, 0.3f}}});
  RunDataHeader h;
  h.fresh = true;
  h.rocksAsked = h.rocksDone = 2;
  std::ostringstream out;
  EXPECT_TRUE(writeRunData(out, h, p));
  return out.str();
}

// Reads the file into a project whose rock has the given mass.
bool readInto(OpenProject& p, const std::string& bytes, float rockmass, std::string& error) {
  p.results.reset(2, 0);
  p.run.settings.maxarray = 5000;
  p.run.rock.rockmass = rockmass;
  p.run.rock.rockinertia = test::kInertia;
  std::istringstream in(bytes);
  RunDataHeader h;
  h.fresh = true;
  return readRunDataHeader(in, h, error) && readRunDataRocks(in, h, p, 0, error);
}

TEST(RunData, TracksComeBackWithTheirSpeedsAndEnergies) {
  const std::string bytes = writtenRun();
  OpenProject p;
  std::string error;
  ASSERT_TRUE(readInto(p, bytes, test::kMass, error)) << error;
  const RockTrack& t = p.results.track(1);
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t.x()[1], 11);
  EXPECT_EQ(t.vabs(1), 5);
  EXPECT_EQ(t.ke(1), 29);  // 5^2 + 2^2
  EXPECT_EQ(p.results.track(2).size(), 1u);
  EXPECT_EQ(p.results.nsteps(1), 1);
}

TEST(RunData, EnergiesOfAnotherRockAreRefused) {
  const std::string bytes = writtenRun();
  OpenProject p;
  std::string error;
  EXPECT_FALSE(readInto(p, bytes, test::kMass * 2, error));
  EXPECT_EQ(error, "does not fit the project's run (the speeds or energies of rock 1 do not follow from its "
                   "steps and its rock's mass and moment of inertia)");
}

}  // namespace
}  // namespace cragwend
