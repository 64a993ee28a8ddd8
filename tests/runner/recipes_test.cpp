// SPDX-License-Identifier: GPL-3.0-or-later
// The batch recipes of docs/large-studies.md as written (with fewer rocks):
// the GNU parallel one for real; examples/shards.sbatch run as Slurm runs
// its tasks, one after the other by hand; and the Slurm recipe itself where
// slurm-wlm is installed and a cluster answers. Each study's merge must
// equal one run of all its rocks.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>

#include "support/shell_run.h"

namespace cragwend {
namespace {

namespace fsys = std::filesystem;
using test::shellQuoted;

const std::string kRunner = CRAGWEND_BINARY_DIR "/cragwend-run";
const std::string kNets = CRAGWEND_SOURCE_DIR "/examples/nets-and-analysis.rox";
const std::string kScript = CRAGWEND_SOURCE_DIR "/examples/shards.sbatch";

// The indented block after "<!-- recipe: NAME", dedented.
std::string recipe(const std::string& name) {
  const std::string doc = test::contents(CRAGWEND_SOURCE_DIR "/docs/large-studies.md");
  const size_t at = doc.find("<!-- recipe: " + name);
  if (at == std::string::npos) return {};
  std::istringstream in(doc.substr(doc.find('\n', at) + 1));
  std::string out;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() && out.empty()) continue;
    if (line.rfind("    ", 0) != 0) break;
    out += line.substr(4) + "\n";
  }
  return out;
}

std::string replaced(std::string s, const std::vector<std::pair<std::string, std::string>>& edits) {
  for (const auto& [from, to] : edits) s = std::regex_replace(s, std::regex(from), to);
  return s;
}

class Recipes : public test::ScratchFolderTest {
 protected:
  Recipes() : ScratchFolderTest("cragwend-recipes") {}
  // Runs a script in the scratch folder.
  test::ShellOutcome inFolder(const std::string& script) const {
    return shell("cd " + shellQuoted(dir_.string()) + " && bash -euc " + shellQuoted(script));
  }
  // The merged results equal one run of the study's 40 rocks.
  void expectOneRun(const std::string& merged) const {
    const test::ShellOutcome one = runProgram(
        kRunner, {kNets, "--seed", "42", "--threads", "2", "--rocks", "40", "--pictures", "none", "--out", path("one")});
    ASSERT_EQ(one.status, 0) << one.err;
    for (const char* t : {"rocks.csv", "design.csv", "nets.csv", "envelopes.csv", "summary.csv", "run-data.bin"})
      EXPECT_TRUE(test::contents(path("one/") + t) == test::contents(path(merged + "/") + t)) << t;
  }
};

TEST_F(Recipes, TheGnuParallelRecipeRunsAsWritten) {
  if (shell("parallel --version").status != 0) GTEST_SKIP() << "GNU parallel (Debian package parallel) is not installed";
  const std::string written = recipe("parallel");
  ASSERT_NE(written.find("parallel --will-cite"), std::string::npos) << written;
  const std::string script = replaced(written, {{"seq 1 10000 1000000", "seq 1 10 40"},
                                                {"--rocks 10000", "--rocks 10"},
                                                {"site\\.rox", shellQuoted(kNets)},
                                                {"cragwend-run", shellQuoted(kRunner)}});
  const test::ShellOutcome o = inFolder(script);
  ASSERT_EQ(o.status, 0) << script << o.err;
  expectOneRun("results");
}

// Slurm runs the script once per task with SLURM_ARRAY_TASK_ID set, in the
// submit folder: so do these four tasks, into a folder with no shards/ yet.
TEST_F(Recipes, TheSlurmScriptRunsItsTasksAndTheShardsMerge) {
  const std::string env = "RUNNER=" + shellQuoted(kRunner) + " ROCKS_PER_SHARD=10 SLURM_CPUS_PER_TASK=2 ";
  for (int task = 0; task < 4; ++task) {
    const test::ShellOutcome o = inFolder("SLURM_ARRAY_TASK_ID=" + std::to_string(task) + " " + env + "bash " +
                                          shellQuoted(kScript) + " " + shellQuoted(kNets) + " 42");
    ASSERT_EQ(o.status, 0) << "task " << task << ": " << o.err;
  }
  const test::ShellOutcome m = inFolder(shellQuoted(kRunner) + " merge --out results shards/*");
  ASSERT_EQ(m.status, 0) << m.err;
  expectOneRun("results");
  // Without its arguments the script says how to submit it.
  const test::ShellOutcome bare = inFolder("SLURM_ARRAY_TASK_ID=0 bash " + shellQuoted(kScript));
  EXPECT_EQ(bare.status, 2);
  EXPECT_NE(bare.err.find("usage: sbatch"), std::string::npos) << bare.err;
}

TEST_F(Recipes, TheSlurmRecipeRunsOnAOneNodeCluster) {
  if (shell("sbatch --version && sinfo -h").status != 0)
    GTEST_SKIP() << "slurm-wlm is not installed or no Slurm cluster answers here: the Slurm recipe is not run "
                    "(the script itself is, in TheSlurmScriptRunsItsTasksAndTheShardsMerge)";
  const std::string written = recipe("slurm");
  ASSERT_NE(written.find("sbatch --parsable"), std::string::npos) << written;
  const std::string script = replaced(
      written, {{"sbatch --parsable examples/shards\\.sbatch",
                 "sbatch --parsable --array=0-3 --export=ALL,ROCKS_PER_SHARD=10,RUNNER=" + kRunner + " " +
                     shellQuoted(kScript)},
                {"sbatch --dependency", "sbatch --wait --dependency"},
                {"site\\.rox", shellQuoted(kNets)},
                {"cragwend-run merge", kRunner + " merge"}});
  const test::ShellOutcome o = inFolder(script);
  ASSERT_EQ(o.status, 0) << script << o.err;
  expectOneRun("results");
}

}  // namespace
}  // namespace cragwend
