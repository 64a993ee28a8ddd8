// SPDX-License-Identifier: GPL-3.0-or-later
// Ctrl-C, SIGTERM and SIGHUP during a run: the runner stops taking rocks,
// writes the rocks done (the record says it was stopped, and how many) and
// exits 128 plus the signal; a stopped shard merges as the rocks it did. A
// second signal ends the runner at once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <thread>

#include <fcntl.h>

#include "support/shell_run.h"

namespace cragwend {
namespace {

namespace fsys = std::filesystem;

const std::string kRunner = CRAGWEND_BINARY_DIR "/cragwend-run";
const std::string kNets = CRAGWEND_SOURCE_DIR "/examples/nets-and-analysis.rox";

using Args = std::vector<std::string>;

// Starts the runner, its standard error into log.
pid_t start(const Args& args, const std::string& log) {
  const pid_t child = ::fork();
  if (child == 0) {
    std::vector<char*> argv{const_cast<char*>(kRunner.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const int null = ::open("/dev/null", O_WRONLY);
    const int err = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(null, 1);
    ::dup2(err, 2);
    ::execv(kRunner.c_str(), argv.data());
    ::_exit(127);
  }
  return child;
}

// Many short rocks (20 steps each), so that the run is well under way when
// the signal comes.
Args longRun(const std::string& out, const Args& more) {
  Args a{kNets, "--rocks", "1000000", "--set", "frmadvanced.Text12=20", "--pictures", "none", "--out", out};
  a.insert(a.end(), more.begin(), more.end());
  return a;
}

int jsonInt(const std::string& json, const std::string& key) {
  std::smatch m;
  if (!std::regex_search(json, m, std::regex("\"" + key + "\": (\\d+)"))) return -1;
  return std::stoi(m[1]);
}

class Interrupt : public test::ScratchFolderTest {
 protected:
  Interrupt() : ScratchFolderTest("cragwend-interrupt") {}
  // Starts a long run and waits until its log says rocks are done (the
  // runner logs the progress soon after the first rocks when its standard
  // error is no terminal), however slow the build.
  pid_t startUnderWay(const std::string& out, const Args& more) const {
    const std::string log = out + ".log";
    const pid_t child = start(longRun(out, more), log);
    for (int i = 0; i < 1200 && test::contents(log).find("rocks done: ") == std::string::npos; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return child;
  }
};

TEST_F(Interrupt, ASignalStopsTheRunAndTheRocksDoneAreWritten) {
  struct Case {
    int signal;
    Args more;
    const char* name;
  };
  const Case cases[] = {{SIGINT, {}, "SIGINT"}, {SIGTERM, {"--threads", "2"}, "SIGTERM"}, {SIGHUP, {}, "SIGHUP"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string out = path(c.name);
    const pid_t child = startUnderWay(out, c.more);
    ::kill(child, c.signal);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + c.signal);
    const std::string record = test::contents(out + "/run.json");
    const int done = jsonInt(record, "rocks_dropped");
    EXPECT_GT(done, 0);
    EXPECT_LT(done, 1000000);
    EXPECT_NE(record.find("\"stopped\": true"), std::string::npos) << record;
    EXPECT_NE(record.find(std::string("\"stop_signal\": \"") + c.name + "\""), std::string::npos);
    // Every rock done has its row with how it ended; the rest are empty.
    const std::string rocks = test::contents(out + "/rocks.csv");
    const std::string lastDone = "\n" + std::to_string(done) + ",time_out,";
    EXPECT_NE(rocks.find(lastDone), std::string::npos);
    EXPECT_NE(rocks.find("\n" + std::to_string(done + 1) + ",,"), std::string::npos);
  }
}

// A stopped shard holds rocks 1..K: with a shard from K + 1 it merges into
// the run of all their rocks.
TEST_F(Interrupt, AStoppedShardMergesAsTheRocksItDid) {
  const pid_t child = startUnderWay(path("a"), {"--threads", "2", "--keep-tracks", "0"});
  ::kill(child, SIGINT);
  ::waitpid(child, nullptr, 0);
  const int done = jsonInt(test::contents(path("a/run.json")), "rocks_dropped");
  ASSERT_GT(done, 0);
  const Args common{kNets, "--set", "frmadvanced.Text12=20", "--pictures", "none", "--keep-tracks", "0", "--threads", "2"};
  auto with = [&common](const Args& more) {
    Args a = common;
    a.insert(a.end(), more.begin(), more.end());
    return a;
  };
  ASSERT_EQ(runProgram(kRunner, with({"--rocks", "7", "--first-rock", std::to_string(done + 1), "--out", path("b")}))
                .status,
            0);
  ASSERT_EQ(runProgram(kRunner, with({"--rocks", std::to_string(done + 7), "--out", path("all")})).status, 0);
  const test::ShellOutcome m = runProgram(kRunner, {"merge", "--pictures", "none", "--keep-tracks", "0", "--out",
                                                    path("merged"), path("b"), path("a")});
  ASSERT_EQ(m.status, 0) << m.err;
  for (const char* table : {"rocks.csv", "design.csv", "envelopes.csv", "nets.csv", "summary.csv"})
    EXPECT_TRUE(test::contents(path("all/") + table) == test::contents(path("merged/") + table)) << table;
}

TEST_F(Interrupt, ASecondSignalEndsTheRunnerAtOnce) {
  const pid_t child = startUnderWay(path("o"), {});
  ::kill(child, SIGINT);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // signals of one kind do not queue
  ::kill(child, SIGINT);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status;
}

}  // namespace
}  // namespace cragwend
