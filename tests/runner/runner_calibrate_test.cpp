// SPDX-License-Identifier: GPL-3.0-or-later
// cragwend-run calibrate as a script uses it: the example site calibrated
// against observations drawn afresh from a run of it, the folder the same
// on one thread and on eight, the inputs it refuses with the line and the
// column or member, a calibration stopped by a signal that keeps its runs,
// and the best set kept in the user's material library.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/shell_run.h"

namespace cragwend {
namespace {

namespace fsys = std::filesystem;

// Each test starts cragwend-run as a separate process and judges it by its exit status, its
// printed text and the files it leaves. Before a test body runs, the fixture has the example's
// script write observed.csv into the scratch folder; calibrate() joins that file, the example site
// and a parameter space into one command. The tests that need a signal or an environment variable
// build a shell line instead, with its paths passed through shellQuoted.
const std::string kRunner = CRAGWEND_BINARY_DIR "/cragwend-run";
const fsys::path kSite = fsys::path(CRAGWEND_SOURCE_DIR) / "examples/calibration";

using test::contents;
using test::shellQuoted;
using Outcome = test::ShellOutcome;

// Counts newline characters, so a last line without one would not count: a header and 40 rows,
// each ended by a newline, give 41.
int lineCount(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

class RunnerCalibrate : public test::ScratchFolderTest {
 protected:
  RunnerCalibrate() : ScratchFolderTest("cragwend-runner-calibrate") {}
  void SetUp() override {
    // The base set-up goes first because the script below already writes into the scratch folder.
    ScratchFolderTest::SetUp();
    // Observations drawn with the engine of this build, as the example's are.
    const std::string script = (kSite / "make-observed.sh").string();
    // A fatal failure in SetUp makes GoogleTest leave out the test body, so no test goes on
    // without its observations.
    ASSERT_EQ(std::system((shellQuoted(script) + " " + shellQuoted(kRunner) + " " + shellQuoted(path("observed.csv")))
                              .c_str()),
              0);
  }
  // The options in more follow the fixed ones. The outcome is returned unchecked, so the caller
  // must test its status.
  Outcome calibrate(const std::vector<std::string>& more, const std::string& space = (kSite / "space.json").string()) {
    std::vector<std::string> args{"calibrate", (kSite / "site.rox").string(), "--observed", path("observed.csv"),
                                  "--space", space};
    args.insert(args.end(), more.begin(), more.end());
    return runProgram(kRunner, args);
  }
};

TEST_F(RunnerCalibrate, CalibratesTheExampleSiteAndWritesItsFolder) {
  // The scans of the example's three parameters take 33 runs, so a budget of 40 leaves 7 for the
  // samples.
  const Outcome o = calibrate({"--rocks", "80", "--budget", "40", "--out", path("out")});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("parameter       best"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("meadow.rolling"), std::string::npos);
  EXPECT_NE(o.out.find("output: " + path("out")), std::string::npos);
  // Progress goes to standard error and the results to standard output, so a script can read one
  // without the other.
  EXPECT_NE(o.err.find("calibrate: run 1 of 40: D "), std::string::npos);
  EXPECT_NE(o.err.find("calibrate: run 40 of 40: D "), std::string::npos);
  // One header line and one row for each of the 40 runs; ranges.csv likewise has a header and the
  // three parameters.
  EXPECT_EQ(lineCount(contents(dir_ / "out" / "runs.csv")), 41);
  EXPECT_EQ(lineCount(contents(dir_ / "out" / "ranges.csv")), 4);
  const auto j = nlohmann::json::parse(contents(dir_ / "out" / "calibration.json"));
  EXPECT_EQ(j["runs_done"], 40);
  EXPECT_EQ(j["stopped"], false);
  // The 40 stops fitted and the 8 held out make up the 48 observed blocks that the library test
  // finds in the material's source.
  EXPECT_EQ(j["profiles"][0]["stops_fitted"], 40);
  EXPECT_EQ(j["profiles"][0]["stops_held_out"], 8);
  EXPECT_TRUE(fsys::exists(dir_ / "out" / "cdf.svg"));
  EXPECT_TRUE(fsys::exists(dir_ / "out" / "report.html"));
}

TEST_F(RunnerCalibrate, WritesTheSameFolderOnOneThreadAndOnEight) {
  // The seed is fixed and the thread count names the output folder, so the two runs differ in
  // nothing else that could change a result. A budget of 36 leaves 3 samples after the 33 scan
  // runs.
  for (const char* threads : {"1", "8"}) {
    const Outcome o = calibrate({"--rocks", "50", "--budget", "36", "--seed", "9", "--threads", threads, "--out",
                                 path(threads)});
    ASSERT_EQ(o.status, 0) << o.err;
  }
  for (const char* name : {"runs.csv", "ranges.csv", "calibration.json", "cdf.svg", "report.html"})
    EXPECT_EQ(contents(dir_ / "1" / name), contents(dir_ / "8" / name)) << name;
}

TEST_F(RunnerCalibrate, RefusesInputsThatDoNotFitNamingWhere) {
  // The temporary stream is destroyed at the end of its statement, which flushes and closes the
  // file before the runner reads it. The path is returned because the expected messages quote it.
  auto write = [&](const char* name, const std::string& text) {
    std::ofstream(dir_ / name) << text;
    return path(name);
  };
  const std::string badObs = write("bad.csv", "x_stop_m,holdout\n120,0\n131,2\n");
  const std::string badSpace =
      write("bad.json", R"({"parameters": [{"material": "meadow", "coefficient": "rolling", "min": 0.5, "max": 1.5}]})");
  // This file is well formed and its range is allowed; only the material is wrong, as the site's
  // regions have scree, talus and meadow.
  const std::string noMaterial =
      write("clay.json", R"({"parameters": [{"material": "clay", "coefficient": "en", "min": 0.1, "max": 0.5}]})");
  // Each case carries its whole command line, since the cases replace or leave out different
  // options. The message is the beginning of the expected standard error, so the case of the
  // absent file can end at the colon and leave the reason after it open.
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string message;
  };
  const std::string site = (kSite / "site.rox").string(), space = (kSite / "space.json").string();
  const Case cases[] = {
      {{"calibrate", site, "--observed", badObs, "--space", space, "--rocks", "10", "--out", path("o")}, 2,
       "cragwend-run: calibrate: " + badObs + ": line 3, column holdout: \"2\" must be 0 or 1\n"},
      {{"calibrate", site, "--observed", path("observed.csv"), "--space", badSpace, "--rocks", "10", "--out", path("o")},
       2, "cragwend-run: calibrate: " + badSpace + ": parameters(1): rolling may lie from 0 to 1, not from 0.5 to 1.5\n"},
      {{"calibrate", site, "--observed", path("observed.csv"), "--space", noMaterial, "--rocks", "10", "--out",
        path("o")},
       2, "cragwend-run: calibrate: parameters(1): no region of the project has the material \"clay\"\n"},
      {{"calibrate", site, "--observed", path("nothing.csv"), "--space", space, "--rocks", "10", "--out", path("o")}, 2,
       "cragwend-run: calibrate: --observed " + path("nothing.csv") + ": "},
      {{"calibrate", site, "--observed", path("observed.csv"), "--space", space, "--out", path("o")}, 2,
       "cragwend-run: calibrate: calibrate needs --rocks N\nTry 'cragwend-run calibrate --help'.\n"},
      {{"calibrate", site, "--observed", path("observed.csv"), "--space", space, "--rocks", "10", "--budget", "20",
        "--out", path("o")},
       2,
       "cragwend-run: calibrate: a budget of 20 runs is too small: the scans of 3 parameters take 33, and the "
       "samples need at least 2 (give --budget 35 or more)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const Outcome o = runProgram(kRunner, c.args);
    EXPECT_EQ(o.status, c.status);
    // substr cuts at the end of a shorter text without throwing, so an empty standard error fails
    // the comparison instead of ending the test.
    EXPECT_EQ(o.err.substr(0, c.message.size()), c.message);
    // The cases share the output folder, so a table written by one would also fail those after it.
    EXPECT_FALSE(fsys::exists(dir_ / "o" / "runs.csv"));
  }
  // A project not confirmed is refused with its groups, as a run is.
  const Outcome o = runProgram(kRunner, {"--new", "--save", path("new.rox")});
  ASSERT_EQ(o.status, 0) << o.err;
  const Outcome refused = runProgram(kRunner, {"calibrate", path("new.rox"), "--observed", path("observed.csv"),
                                               "--space", space, "--rocks", "10", "--out", path("o")});
  // An unconfirmed project gives status 1, where the unfit inputs above give 2.
  EXPECT_EQ(refused.status, 1) << refused.err;
  EXPECT_NE(refused.err.find("[ ] Slope Co-ordinate Data"), std::string::npos) << refused.err;
}

TEST_F(RunnerCalibrate, AStopKeepsTheRunsDone) {
  // The calibration is asked to stop once its third run is reported.
  const std::string command =
      shellQuoted(kRunner) + " calibrate " + shellQuoted((kSite / "site.rox").string()) + " --observed " +
      shellQuoted(path("observed.csv")) + " --space " + shellQuoted((kSite / "space.json").string()) +
      " --rocks 40 --budget 5000 --threads 2 --out " + shellQuoted(path("out")) + " >/dev/null 2>" +
      shellQuoted(path("progress.txt")) + " & pid=$!; n=0; while ! grep -q 'run 3 of' " +
      shellQuoted(path("progress.txt")) + " && [ $n -lt 6000 ]; do sleep 0.05; n=$((n+1)); done; kill -INT $pid; wait $pid";
  const Outcome o = shell(command);
  EXPECT_EQ(o.status, 3) << contents(dir_ / "progress.txt");
  const auto j = nlohmann::json::parse(contents(dir_ / "out" / "calibration.json"));
  EXPECT_EQ(j["stopped"], true);
  const int done = j["runs_done"];
  // How many runs finish before the signal takes effect depends on timing. The test therefore
  // takes the count from the record, bounds it, and holds the table and the closing message to
  // that same number.
  EXPECT_GE(done, 3);
  EXPECT_LT(done, 5000);
  EXPECT_EQ(lineCount(contents(dir_ / "out" / "runs.csv")), done + 1);
  EXPECT_NE(contents(dir_ / "progress.txt").find("stopped after " + std::to_string(done) + " of 5000 runs"),
            std::string::npos);
}

TEST_F(RunnerCalibrate, KeepsTheBestSetInTheUsersLibrary) {
  std::ofstream(dir_ / "meadow.json")
      << R"({"parameters": [{"material": "meadow", "coefficient": "rolling", "min": 0.5, "max": 0.98}]})";
  // The assignment before the command moves the user's data folder into the scratch folder for
  // that command alone. Without it the test would write to the real library of whoever runs it.
  const std::string env = "XDG_DATA_HOME=" + shellQuoted(path("data")) + " ";
  const std::string command = env + shellQuoted(kRunner) + " calibrate " + shellQuoted((kSite / "site.rox").string()) +
                              " --observed " + shellQuoted(path("observed.csv")) + " --space " +
                              shellQuoted(path("meadow.json")) + " --rocks 80 --budget 25 --out " +
                              shellQuoted(path("out")) + " --save-material 'meadow, test site'";
  const Outcome o = shell(command);
  // The record is read before the status is checked, because it decides which status is right: 2
  // when no candidate was accepted, 0 otherwise.
  const auto j = nlohmann::json::parse(contents(dir_ / "out" / "calibration.json"));
  if (j["best"]["accepted"] != true) {
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.err.find("no candidate was accepted"), std::string::npos) << o.err;
    // The skip returns from the test body, so the library checks below run only with an accepted
    // set.
    GTEST_SKIP() << "no candidate was accepted";
  }
  ASSERT_EQ(o.status, 0) << o.err;
  const auto lib = nlohmann::json::parse(contents(dir_ / "data" / "cragwend" / "materials.json"));
  ASSERT_EQ(lib["materials"].size(), 1u);
  const auto& m = lib["materials"][0];
  EXPECT_EQ(m["name"], "meadow, test site");
  // The record names a value by material and coefficient joined with a dot. The numbers are
  // compared exactly, so saving may not round them.
  EXPECT_EQ(m["rolling"], j["best"]["values"]["meadow.rolling"]);
  EXPECT_EQ(m["source"]["site"], (kSite / "site.rox").string());
  EXPECT_EQ(m["source"]["blocks"], 48);
  // A second calibration may not take the name: the library keeps the first.
  const Outcome again = shell(command);
  EXPECT_EQ(again.status, 2);
  EXPECT_NE(again.err.find("there is a material \"meadow, test site\" already"), std::string::npos) << again.err;
  // The whole parsed library is compared, so a refused save may neither add an entry nor alter the
  // first.
  EXPECT_EQ(nlohmann::json::parse(contents(dir_ / "data" / "cragwend" / "materials.json")), lib);
}

TEST_F(RunnerCalibrate, TheExampleSiteIsRebuiltByTheScript) {
  const std::string script = (fsys::path(CRAGWEND_SOURCE_DIR) / "examples/make-examples.sh").string();
  ASSERT_EQ(std::system((shellQuoted(script) + " " + shellQuoted(kRunner) + " " + shellQuoted(path("ex"))).c_str()), 0);
  // The rebuilt pair must match the example folder byte for byte, so a change in the script or in
  // how the runner saves a project shows here.
  for (const char* name : {"site.rox", "site.cragwend.json"})
    EXPECT_EQ(contents(dir_ / "ex" / "calibration" / name), contents(kSite / name)) << name;
  // --inspect lists the regions' materials with the rest of the companion.
  const Outcome o = runProgram(kRunner, {"--inspect", (kSite / "site.rox").string()});
  ASSERT_EQ(o.status, 0) << o.err;
  // The array is compared in order and with its repeats; the empty first entry counts too.
  EXPECT_EQ(nlohmann::json::parse(o.out)["materials"],
            nlohmann::json::array({"", "scree", "scree", "scree", "talus", "talus", "meadow", "meadow", "meadow"}));
}

}  // namespace
}  // namespace cragwend
