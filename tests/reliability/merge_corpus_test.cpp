// SPDX-License-Identifier: GPL-3.0-or-later
// The merge fuzz target's corpus, replayed (each shard merges cleanly and
// writes run data that reads back the same), and forged or damaged shards,
// each refused naming the rock and the field instead of crashing the merge
// or dropping rocks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "../../fuzz/merge_input.h"
#include "base/sha256.h"
#include "support/file_contents.h"

namespace cragwend {
namespace {

namespace fsys = std::filesystem;

const fsys::path kCorpus = fsys::path(CRAGWEND_SOURCE_DIR) / "fuzz" / "merge_corpus";

std::string seed(const std::string& name) { return test::contents(kCorpus / name); }

// The shards of real runs (merged) and inputs the fuzzer found (mostly
// refused): none faults, and what merges writes its run data again.
TEST(MergeCorpus, EveryShardOfTheCorpusMergesOrIsRefusedWithoutAFault) {
  int merged = 0;
  for (const auto& e : fsys::directory_iterator(kCorpus)) {
    const std::string bytes = test::contents(e.path());
    EXPECT_EQ(fuzzing::mergeFault(bytes), "") << e.path().filename();
    OpenProject p;
    RunDataHeader h;
    std::string error;
    const bool read = fuzzing::readMergeInput(p, bytes, h, error);
    // The shards of real runs all merge.
    if (e.path().filename().string().rfind("found-", 0) != 0) {
      EXPECT_TRUE(read) << e.path().filename() << ": " << error;
    }
    merged += read;
  }
  EXPECT_GE(merged, 5);
}

// The run data of the nets example's shard, read, changed by edit and
// written again.
std::string forged(const std::function<void(Project&, RunDataHeader&)>& edit) {
  OpenProject p;
  RunDataHeader h;
  std::string error;
  EXPECT_TRUE(fuzzing::readMergeInput(p, seed("nets-4-rocks"), h, error)) << error;
  edit(p, h);
  std::ostringstream out;
  EXPECT_TRUE(writeRunData(out, h, p));
  return out.str();
}

std::string refusal(const std::string& bytes) {
  OpenProject p;
  RunDataHeader h;
  std::string error;
  if (fuzzing::readMergeInput(p, bytes, h, error)) return "accepted";
  return error;
}

TEST(MergeCorpus, ForgedShardsAreRefusedNamingTheRockAndTheField) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const auto event = [](Project& p) -> NetEvent& {
    if (p.design.netLog.events.empty()) p.design.netLog.events.push_back(NetEvent{1, 1});
    return p.design.netLog.events.front();
  };
  struct Case {
    const char* what;
    std::function<void(Project&, RunDataHeader&)> edit;
    std::string message;
  };
  const Case cases[] = {
      {"net 99 of two", [&](Project& p, RunDataHeader&) { event(p).net = 99; },
       "net 99 is not one of the project's 2 active nets"},
      {"outcome 7", [&](Project& p, RunDataHeader&) { event(p).outcome = static_cast<NetEvent::Outcome>(7); },
       "outcome 7 is not caught, broke through or passed freely"},
      {"end mode 99", [](Project& p, RunDataHeader&) { p.results.endmode(2) = 99; },
       "rock 2: end mode 99 is not 4 (at rest) or 5 (abandoned)"},
      {"end mode -1", [](Project& p, RunDataHeader&) { p.results.endmode(3) = -1; }, "rock 3: end mode -1"},
      {"end mode 0", [](Project& p, RunDataHeader&) { p.results.endmode(1) = 0; }, "rock 1: end mode 0"},
      {"final x NaN", [&](Project& p, RunDataHeader&) { p.results.digest(2).xfinal = nan; }, "rock 2: final x"},
      {"final x 1e30", [](Project& p, RunDataHeader&) { p.results.digest(4).xfinal = 1e30f; },
       "rock 4: final x: 1000000015047466219876688855040.000000 is not a position on the slope"},
      {"outline y infinite", [](Project& p, RunDataHeader&) { p.results.yrockfinal(3, 1) = INFINITY; },
       "rock 1: final outline y"},
      {"negative largest energy", [](Project& p, RunDataHeader&) { p.results.digest(1).maxKe = -3; },
       "rock 1: largest kinetic energy: -3.000000 is not a finite value of 0 or more"},
      {"negative passage speed",
       [](Project& p, RunDataHeader&) { p.results.digest(1).passages.at(0).push_back(PassageSample{0, 0, 0, -1}); },
       "rock 1, analysis point 1: vabs"},
      {"a net too many", [](Project& p, RunDataHeader&) { p.results.digest(3).flewOver.push_back(0); },
       "rock 3: 3 nets, the project's run has 2"},
      {"a step past Max Array Size", [](Project& p, RunDataHeader&) { p.results.nsteps(2) = 32000; },
       "rock 2: last stored step 32000 is not -1 to the project's Max Array Size"},
      {"more rocks done than asked", [](Project&, RunDataHeader& h) { h.rocksAsked = 3; },
       "holds a rock range that cannot be"},
      {"project bytes altered",
       [](Project&, RunDataHeader& h) { h.projectBytes[h.projectBytes.size() / 2] ^= 1; },
       "the project file's bytes do not match its SHA-256"},
      {"a companion it does not have", [](Project&, RunDataHeader& h) { h.companionBytes = "{}"; },
       "holds a companion file it says the project has not"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string why = refusal(forged(c.edit));
    EXPECT_NE(why.find(c.message), std::string::npos) << why;
  }
}

// The writer leaves out crossings of rocks it does not hold: these are
// forged in the bytes, the first crossing's rock written over.
TEST(MergeCorpus, CrossingsOfRocksTheShardDoesNotHoldAreRefused) {
  const std::string bytes = forged([](Project& p, RunDataHeader&) {
    p.design.netLog.events.assign(1, NetEvent{1, 1, NetEvent::Outcome::Caught, 1, 10});
  });
  const size_t rock = bytes.size() - 4 - 21;  // the one crossing, before "END\n"
  for (const std::int32_t forgedRock : {-5, 0, 5, 2147483647}) {
    std::string b = bytes;
    std::memcpy(&b[rock], &forgedRock, 4);
    const std::string why = refusal(b);
    EXPECT_NE(why.find("a net crossing of rock " + std::to_string(forgedRock) +
                       ", which is not one of the file's rocks 1 to 4"),
              std::string::npos)
        << why;
  }
}

TEST(MergeCorpus, CountsPastTheFileAndBytesAfterItsEndAreRefused) {
  const std::string good = seed("nets-4-rocks");
  // Where the first rock's passage count lies: after the header, the
  // rock's step count, end mode and reason, outline, track flag and the
  // first fields of its digest.
  OpenProject p;
  RunDataHeader h;
  std::string error;
  ASSERT_TRUE(fuzzing::readMergeInput(p, good, h, error)) << error;
  RunDataHeader empty = h;
  empty.rocksDone = 0;
  std::ostringstream headerOnly;
  ASSERT_TRUE(writeRunData(headerOnly, empty, p));
  const size_t passages = headerOnly.str().size() - 8 + 6 + 8 * static_cast<size_t>(h.npoints) + 1 + 19;
  ASSERT_LT(passages, good.size());
  const std::string huge = good.substr(0, passages) + std::string("\xFF\xFF\xFF\xFF", 4) + "END\n";
  EXPECT_NE(refusal(huge).find("rock 1: analysis points: 4294967295 is more than the rest of the file holds"),
            std::string::npos)
      << refusal(huge);
  // The file cut off right after the count: the count is past what is left.
  EXPECT_NE(refusal(good.substr(0, passages + 4)).find("rock 1: analysis points: 3 is more than the rest"),
            std::string::npos)
      << refusal(good.substr(0, passages + 4));
  EXPECT_NE(refusal(good + "x").find("holds bytes after its end marker"), std::string::npos) << refusal(good + "x");
  EXPECT_NE(refusal(good.substr(0, good.size() - 1)).find("is cut off"), std::string::npos);
}

}  // namespace
}  // namespace cragwend
