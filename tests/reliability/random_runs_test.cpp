// SPDX-License-Identifier: GPL-3.0-or-later
// The run fuzz target's seed corpus, replayed: random small projects with
// overhangs, repeated points, extreme coefficients and random rock polygons
// that every editor confirms run to their end, each rock at rest or
// abandoned, with finite results.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../../fuzz/random_project.h"
#include "support/file_contents.h"

namespace cragwend {
namespace {

namespace fsys = std::filesystem;

TEST(RandomRuns, TheFuzzCorpusRunsToItsEndWithFiniteResults) {
  const fsys::path corpus = fsys::path(CRAGWEND_SOURCE_DIR) / "fuzz" / "run_corpus";
  std::vector<fsys::path> seeds;
  for (const auto& e : fsys::directory_iterator(corpus)) seeds.push_back(e.path());
  ASSERT_FALSE(seeds.empty());
  int ran = 0;
  for (const fsys::path& seed : seeds) {
    const std::string bytes = test::contents(seed);
    OpenProject p;
    const fuzzing::RandomRun run =
        fuzzing::randomRun(p, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    if (!run.ran) continue;
    ++ran;
    EXPECT_EQ(fuzzing::runFault(p), "") << seed.filename();
  }
  // Most seeds make a project every editor confirms.
  EXPECT_GE(ran, static_cast<int>(seeds.size()) / 3) << ran << " of " << seeds.size();
}

}  // namespace
}  // namespace cragwend
