// SPDX-License-Identifier: GPL-3.0-or-later
// cragwend-run --check-timestep: timestep_check.csv holds every value of
// design.csv and nets.csv beside the same value of the rocks dropped again
// at half the time step, which are the rocks a plain run at that step and
// twice the steps drops with the same seed; report.html and the printed
// report say what moved; twice Max Array Size is held at the step index's
// limit and said so; a later run without the check leaves no stale file.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/shell_run.h"

namespace cragwend {
namespace {

namespace fsys = std::filesystem;

const std::string kRunner = CRAGWEND_BINARY_DIR "/cragwend-run";
const std::string kExample = CRAGWEND_SOURCE_DIR "/examples/nets-and-analysis.rox";

using test::contents;

std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> out;
  std::string cell;
  std::istringstream in(line);
  while (std::getline(in, cell, ',')) out.push_back(cell);
  if (!line.empty() && line.back() == ',') out.emplace_back();
  return out;
}

std::vector<std::vector<std::string>> rowsOf(const std::string& csv) {
  std::vector<std::vector<std::string>> out;
  std::istringstream in(csv);
  for (std::string line; std::getline(in, line);) out.push_back(split(line));
  return out;
}

// design.csv and nets.csv as (point or net, quantity, statistic) -> text,
// keyed as timestep_check.csv names its rows.
std::map<std::string, std::string> designValues(const fsys::path& dir) {
  std::map<std::string, std::string> out;
  const auto design = rowsOf(contents(dir / "design.csv"));
  for (size_t r = 1; r < design.size(); ++r)
    for (size_t c = 4; c < design[0].size(); ++c)
      out["point," + design[r][0] + "," + design[r][2] + "," + design[0][c]] = design[r][c];
  const auto nets = rowsOf(contents(dir / "nets.csv"));
  for (size_t r = 1; r < nets.size(); ++r)
    for (size_t c = 6; c < nets[0].size(); ++c) {
      std::string key = nets[0][c], quantity = "rocks";
      for (const char* q : {"height", "energy"})
        if (key.rfind(std::string(q) + "_", 0) == 0) {
          quantity = q;
          key = key.substr(key.find('_') + 1);
          key = key.substr(0, key.rfind('_'));
        }
      out["net," + nets[r][0] + "," + quantity + "," + key] = nets[r][c];
    }
  return out;
}

class RunnerTimestep : public test::ScratchFolderTest {
 protected:
  RunnerTimestep() : ScratchFolderTest("cragwend-runner-timestep") {}
  test::ShellOutcome run(std::vector<std::string> args) const {
    args.insert(args.begin(), kExample);
    return runProgram(kRunner, args);
  }
};

TEST_F(RunnerTimestep, TheCheckIsThePlainRunAtHalfTheStepWithTheSameSeeds) {
  for (const std::vector<std::string>& manner : {std::vector<std::string>{}, {"--threads", "3"}, {"--seed", "17"}}) {
    const std::string tag = manner.empty() ? "plain" : manner[0].substr(2);
    SCOPED_TRACE(tag);
    std::vector<std::string> checked{"--rocks", "25", "--check-timestep", "--out", path(tag)};
    std::vector<std::string> half{
        "--rocks",          "25", "--set", "frmadvanced.Text9=0.005", "--set", "frmadvanced.Text12=10000", "--out",
        path(tag + "-half")};
    checked.insert(checked.end(), manner.begin(), manner.end());
    half.insert(half.end(), manner.begin(), manner.end());
    const test::ShellOutcome o = run(checked);
    ASSERT_EQ(o.status, 0) << o.err;
    ASSERT_EQ(run(half).status, 0);

    const auto rows = rowsOf(contents(dir_ / tag / "timestep_check.csv"));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], split("table,item,x_m,quantity,unit,statistic,at_dt,at_half_dt,difference_pct,over_limit"));
    const std::map<std::string, std::string> atDt = designValues(dir_ / tag);
    const std::map<std::string, std::string> atHalf = designValues(dir_ / (tag + "-half"));
    // The run's rows, then every value of both tables once.
    size_t compared = 0, over = 0;
    for (size_t r = 1; r < rows.size(); ++r) {
      const std::vector<std::string>& row = rows[r];
      ASSERT_EQ(row.size(), 10u) << r;
      if (row[0] == "run") continue;
      const std::string key = row[0] + "," + row[1] + "," + row[3] + "," + row[5];
      ASSERT_TRUE(atDt.count(key)) << key;
      EXPECT_EQ(row[6], atDt.at(key)) << key;
      EXPECT_EQ(row[7], atHalf.at(key)) << key;
      // The difference reads back from the two values.
      if (!row[6].empty() && !row[7].empty() && std::stod(row[6]) != 0) {
        EXPECT_NEAR(std::stod(row[8]), 100 * (std::stod(row[7]) - std::stod(row[6])) / std::fabs(std::stod(row[6])),
                    1e-4 * std::max(1.0, std::fabs(std::stod(row[8]))))
            << key;
      }
      const bool moved = row[5] == "p95" && (row[8].empty() ? row[6] != row[7] : std::fabs(std::stod(row[8])) > 2);
      EXPECT_EQ(row[9], moved ? "1" : "0") << key;
      over += moved;
      ++compared;
    }
    EXPECT_EQ(compared, atDt.size());
    EXPECT_EQ(rows[1], split("run,,,dt,s,value,0.01,0.005,-50,0"));
    EXPECT_EQ(rows[2], split("run,,,max_array_size,steps,value,5000,10000,100,0"));

    // The printed report and report.html say the same.
    EXPECT_NE(o.out.find("time-step check: the same 25 rocks dropped again at 0.005 s with Max Array Size 10000.\n"),
              std::string::npos)
        << o.out;
    const std::string report = contents(dir_ / tag / "report.html");
    EXPECT_NE(report.find("<h2>Time-step check</h2>"), std::string::npos);
    if (over > 0) {
      EXPECT_NE(o.out.find("time-step warning: " + std::to_string(over) + " 95th percentile"), std::string::npos)
          << o.out;
      EXPECT_NE(report.find(std::to_string(over) + " 95th percentile"), std::string::npos);
      EXPECT_NE(report.find("class=\"moved\""), std::string::npos);
    } else {
      EXPECT_NE(o.out.find("time-step check: Every 95th percentile moved by 2 % or less."), std::string::npos) << o.out;
    }
    EXPECT_NE(contents(dir_ / tag / "run.json").find("\"--check-timestep\""), std::string::npos);
  }
}

TEST_F(RunnerTimestep, TwiceTheStepsIsHeldAtTheStepIndexAndSaid) {
  // 0.4 ms steps: 20000 give 8 s, the check's 32765 of 0.2 ms 6.5 s, so that
  // rocks run out of steps in both runs and the check still ends.
  const test::ShellOutcome o = run({"--rocks", "6", "--set", "frmadvanced.Text9=0.0004", "--set",
                                    "frmadvanced.Text12=20000", "--check-timestep", "--out", path("out")});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("with Max Array Size 32765 (not twice 20000: the step index counts to 32767, so the check's "
                       "rocks had 6.553 s instead of 8 s)."),
            std::string::npos)
      << o.out;
  const auto rows = rowsOf(contents(dir_ / "out" / "timestep_check.csv"));
  std::map<std::string, std::vector<std::string>> run;
  for (const auto& r : rows)
    if (r[0] == "run") run[r[3] + "," + r[5]] = r;
  EXPECT_EQ(run["max_array_size,value"][6], "20000");
  EXPECT_EQ(run["max_array_size,value"][7], "32765");
  EXPECT_EQ(run["rocks,dropped"][7], "6");
  EXPECT_GT(std::stoi(run["rocks,time_out"][7]), 0);
  EXPECT_EQ(run["rocks,step_index_ran_out"][7], "0");
}

TEST_F(RunnerTimestep, TheProjectsBoxAsksForTheCheckAndALaterRunWithoutLeavesNoStaleFile) {
  ASSERT_EQ(run({"--rocks", "4", "--set", "frmadvanced.chktimestep=1", "--out", path("out")}).status, 0);
  ASSERT_TRUE(fsys::exists(dir_ / "out" / "timestep_check.csv"));
  ASSERT_EQ(run({"--rocks", "4", "--out", path("out")}).status, 0);
  EXPECT_FALSE(fsys::exists(dir_ / "out" / "timestep_check.csv"));
  EXPECT_EQ(contents(dir_ / "out" / "report.html").find("Time-step check"), std::string::npos);

  const test::ShellOutcome inspect = run({"--inspect", "--check-timestep"});
  EXPECT_EQ(inspect.status, 2);
  EXPECT_NE(inspect.err.find("--check-timestep"), std::string::npos) << inspect.err;
}

}  // namespace
}  // namespace cragwend
