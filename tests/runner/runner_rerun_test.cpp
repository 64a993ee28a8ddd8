// SPDX-License-Identifier: GPL-3.0-or-later
// A folder's run.json holds everything its run needs: cragwend-run rerun
// makes the run again from it alone (the project, its companion and the
// imported profiles gone from the disk) and finds every file the same; the
// record tells runs apart that differ (a companion file, the random
// streams) and its command line pastes into a shell. A merge needs nothing
// but the shard folders, whatever became of the files the shards read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "support/shell_run.h"

namespace cragwend {
namespace {

namespace fsys = std::filesystem;

const std::string kRunner = CRAGWEND_BINARY_DIR "/cragwend-run";
const fsys::path kExamples = fsys::path(CRAGWEND_SOURCE_DIR) / "examples";

using Args = std::vector<std::string>;

Args operator+(Args a, const Args& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class Rerun : public test::ScratchFolderTest {
 protected:
  Rerun() : ScratchFolderTest("cragwend-rerun") {}
  test::ShellOutcome run(const Args& a) const { return runProgram(kRunner, a); }
  nlohmann::json record(const std::string& dir) const {
    return nlohmann::json::parse(test::contents(path(dir + "/run.json")));
  }
  // A copy of an example (and a project saved with sources in its companion
  // file), so that the files can go once the runs are done.
  void makeInputs() const {
    fsys::copy(kExamples / "nets-and-analysis.rox", path("nets.rox"));
    std::ofstream(path("profile.csv")) << "Chainage,Elevation\n0,80\n20,70\n45,45\n60,25\n90,25\n130,20\n";
    const test::ShellOutcome saved = run(
        {path("nets.rox"), "--set", "sources(1).points=15,90 30,88", "--set", "sources(1).share=100", "--set",
         "sources(1).vx.kind=normal", "--set", "sources(1).vx.mean=1", "--set", "sources(1).vx.sd=0.5", "--confirm",
         "--save", path("sources.rox")});
    ASSERT_EQ(saved.status, 0) << saved.err;
  }
};

TEST_F(Rerun, AFolderIsMadeAgainFromItsRecordAlone) {
  makeInputs();
  struct Case {
    const char* name;
    Args args;
  };
  const Case cases[] = {
      {"sequential", {path("nets.rox"), "--rocks", "12"}},
      {"threads and edits", {path("nets.rox"), "--rocks", "12", "--threads", "3", "--seed", "4", "--set",
                             "frmcoordinates.Text2(3)=70.5", "--trajectories"}},
      {"imported profile", {path("nets.rox"), "--import-profile", path("profile.csv"), "--confirm", "--rocks", "8",
                            "--threads", "2", "--pictures", "runplot"}},
      {"companion file", {path("sources.rox"), "--rocks", "8", "--threads", "2"}},
  };
  for (const Case& c : cases) {
    const test::ShellOutcome o = run(c.args + Args{"--out", path(c.name)});
    ASSERT_EQ(o.status, 0) << c.name << ": " << o.err;
  }
  for (const char* gone : {"nets.rox", "profile.csv", "sources.rox", "sources.cragwend.json"}) fsys::remove(path(gone));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const test::ShellOutcome again = run({"rerun", path(c.name)});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_NE(again.out.find("rerun: every file matches"), std::string::npos) << again.out << again.err;
  }
  // A table that changed since is named, with status 3.
  std::ofstream(path("sequential/rocks.csv"), std::ios::app) << "13,stopped\n";
  const test::ShellOutcome changed = run({"rerun", path("sequential")});
  EXPECT_EQ(changed.status, 3);
  EXPECT_NE(changed.out.find("rerun: 1 of "), std::string::npos) << changed.out;
  EXPECT_NE(changed.out.find("differ: rocks.csv"), std::string::npos) << changed.out;
  for (const auto& e : fsys::directory_iterator(dir_))
    EXPECT_EQ(e.path().filename().string().find("cragwend-rerun"), std::string::npos) << e.path();
}

TEST_F(Rerun, TheRecordTellsRunsApartAndItsCommandLinePastesIntoAShell) {
  makeInputs();
  ASSERT_EQ(run({path("nets.rox"), "--rocks", "5", "--pictures", "none", "--out", path("plain")}).status, 0);
  ASSERT_EQ(run({path("nets.rox"), "--rocks", "5", "--threads", "1", "--pictures", "none", "--set",
                 "frmcoordinates.Text2(3)=70.5", "--out", path("streams")})
                .status,
            0);
  ASSERT_EQ(run({path("sources.rox"), "--rocks", "5", "--pictures", "none", "--out", path("companion")}).status, 0);
  const auto plain = record("plain"), streams = record("streams"), companion = record("companion");
  EXPECT_EQ(plain["streams"], "sequential");
  EXPECT_EQ(streams["streams"], "per-rock");
  EXPECT_TRUE(plain["companion_sha256"].is_null());
  EXPECT_EQ(companion["companion_sha256"].get<std::string>().size(), 64u);
  EXPECT_EQ(streams["edits"][0], "--set 'frmcoordinates.Text2(3)=70.5'");
  // The command line, pasted into a shell, runs the same run.
  const test::ShellOutcome pasted =
      shell(test::shellQuoted(kRunner) + streams["command_line"].get<std::string>().substr(12) + " --out " +
            test::shellQuoted(path("pasted")));
  ASSERT_EQ(pasted.status, 0) << pasted.err;
  EXPECT_TRUE(test::contents(path("pasted/rocks.csv")) == test::contents(path("streams/rocks.csv")));
}

// The shards read a project whose sources live in its companion file and an
// imported profile; both are edited after the shards ran: the merge takes
// what the shards read, and equals the one run made before.
TEST_F(Rerun, AMergeNeedsNothingButTheShardFolders) {
  makeInputs();
  const Args study{path("sources.rox"), "--import-profile", path("profile.csv"), "--confirm", "--seed", "9"};
  ASSERT_EQ(run(study + Args{"--rocks", "12", "--threads", "2", "--out", path("all")}).status, 0);
  ASSERT_EQ(run(study + Args{"--rocks", "5", "--threads", "2", "--first-rock", "1", "--out", path("a")}).status, 0);
  ASSERT_EQ(run(study + Args{"--rocks", "7", "--threads", "1", "--first-rock", "6", "--out", path("b")}).status, 0);
  std::ofstream(path("profile.csv")) << "Chainage,Elevation\n0,99\n130,1\n";
  fsys::remove(path("sources.cragwend.json"));
  const test::ShellOutcome m = run({"merge", "--out", path("merged"), path("b"), path("a")});
  ASSERT_EQ(m.status, 0) << m.err;
  for (const char* table : {"rocks.csv", "design.csv", "envelopes.csv", "runplot.svg", "runout_by_source.csv"})
    EXPECT_TRUE(test::contents(path("all/") + table) == test::contents(path("merged/") + table)) << table;
  for (const auto& e : fsys::directory_iterator(path("merged")))
    EXPECT_EQ(e.path().filename().string().find(".merge-project"), std::string::npos);
  // And the merged folder reruns as one run of all the rocks.
  const test::ShellOutcome again = run({"rerun", path("merged")});
  EXPECT_EQ(again.status, 0) << again.out << again.err;
}

}  // namespace
}  // namespace cragwend
