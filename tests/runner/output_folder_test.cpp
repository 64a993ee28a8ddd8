// SPDX-License-Identifier: GPL-3.0-or-later
// The --out folder holds one complete run whatever happens to the runner:
// killed at any moment, beside a second run into the same folder, on a
// full disk, or in a folder where links were planted.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <thread>

#include <fcntl.h>
#include <cstring>

#include "support/shell_run.h"

namespace cragwend {
namespace {

namespace fsys = std::filesystem;

const std::string kRunner = CRAGWEND_BINARY_DIR "/cragwend-run";
const std::string kNets = CRAGWEND_SOURCE_DIR "/examples/nets-and-analysis.rox";

using Args = std::vector<std::string>;
using Files = std::map<std::string, std::string>;

Args operator+(Args a, const Args& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Every entry of a folder by name with its bytes ("<folder>" for a
// folder), the lock left out; run.json and report.html hold the time of
// their run, so only the rocks they record are kept of them.
Files filesOf(const fsys::path& dir) {
  Files out;
  for (const auto& e : fsys::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name == ".cragwend-lock") continue;
    if (e.is_directory()) {
      out[name] = "<folder>";
      continue;
    }
    std::string bytes = test::contents(e.path());
    if (name == "run.json") bytes = bytes.substr(bytes.find("\"rocks\""), bytes.find("\"edits\"") - bytes.find("\"rocks\""));
    if (name == "report.html") bytes = std::to_string(bytes.size() > 0);
    out[name] = bytes;
  }
  return out;
}

// Starts the runner with args, its output thrown away; the process id.
pid_t start(const Args& args) {
  const pid_t child = ::fork();
  if (child == 0) {
    std::vector<char*> argv{const_cast<char*>(kRunner.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    ::execv(kRunner.c_str(), argv.data());
    ::_exit(127);
  }
  return child;
}

int waitFor(pid_t child) {
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class OutputFolder : public test::ScratchFolderTest {
 protected:
  OutputFolder() : ScratchFolderTest("cragwend-out") {}
  test::ShellOutcome run(const Args& args) const { return runProgram(kRunner, args); }
};

// Two runs of different sizes take turns on one folder and are killed at
// random moments: after every kill the folder is exactly the run it held
// before or the one that was killed, and the next run clears what the
// killed one left beside it.
TEST_F(OutputFolder, AKilledRunLeavesTheOldSetOrTheNewOneNeverAMix) {
  const Args small{kNets, "--rocks", "3", "--pictures", "none"}, large{kNets, "--rocks", "6", "--seed", "4"};
  // The kills fall anywhere in a run: as long as the slower run takes here.
  std::chrono::microseconds longest{0};
  for (const auto& [args, name] : {std::pair{small, "a"}, std::pair{large, "b"}, std::pair{small, "o"}}) {
    const auto started = std::chrono::steady_clock::now();
    const test::ShellOutcome o = run(args + Args{"--out", path(name)});
    ASSERT_EQ(o.status, 0) << name << ": " << o.err;
    longest = std::max(longest, std::chrono::duration_cast<std::chrono::microseconds>(
                                    std::chrono::steady_clock::now() - started));
  }
  auto window = static_cast<unsigned>(longest.count()) * 5 / 4 + 1;
  const Files a = filesOf(path("a")), b = filesOf(path("b"));
  ASSERT_NE(a, b);

  std::mt19937 random(31);
  int sawOld = 0, sawNew = 0;
  for (int kill = 0; kill < 30; ++kill) {
    const bool holdsA = filesOf(path("o")) == a;
    const pid_t child = start((holdsA ? large : small) + Args{"--out", path("o")});
    std::this_thread::sleep_for(std::chrono::microseconds(random() % window));
    ::kill(child, SIGKILL);
    waitFor(child);
    const Files now = filesOf(path("o"));
    ASSERT_TRUE(now == a || now == b) << "kill " << kill << ": the folder holds " << now.size() << " files";
    ((now == a) == holdsA ? sawOld : sawNew)++;
    // A machine busier than when the runs were timed: kills that keep coming
    // before the switch widen the window.
    if ((now == a) == holdsA) window = std::min(window + window / 5, 10000000u);
  }
  // Both ends were seen: some kills came before the switch, some after.
  EXPECT_GT(sawOld, 0);
  EXPECT_GT(sawNew, 0);
  ASSERT_EQ(run(small + Args{"--out", path("o")}).status, 0);
  for (const auto& e : fsys::directory_iterator(dir_))
    EXPECT_EQ(e.path().filename().string().find(".cragwend-"), std::string::npos) << e.path();
}

// A second run into a folder that one is writing is refused at once, naming
// the folder; the folder then holds the first run whole.
TEST_F(OutputFolder, TwoRunsIntoOneFolderAtOnce) {
  const pid_t first = start({kNets, "--rocks", "30000", "--set", "frmadvanced.Text12=200", "--pictures", "none",
                             "--threads", "2", "--out", path("o")});
  // The first run holds the lock once its lock file is there.
  for (int i = 0; i < 500 && !fsys::exists(path("o/.cragwend-lock")); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const test::ShellOutcome second = run({kNets, "--rocks", "3", "--out", path("o")});
  const int firstStatus = waitFor(first);
  EXPECT_EQ(second.status, 2);
  EXPECT_NE(second.err.find("--out: The folder " + path("o") + " is being written by another run (process " +
                            std::to_string(first) + ")"),
            std::string::npos)
      << second.err;
  EXPECT_EQ(firstStatus, 0);
  const std::string record = test::contents(path("o/run.json"));
  EXPECT_NE(record.find("\"rocks_dropped\": 30000"), std::string::npos) << record;
  const std::string rocks = test::contents(path("o/rocks.csv"));
  EXPECT_EQ(std::count(rocks.begin(), rocks.end(), '\n'), 30001);
}

// Links planted in the folder by someone who can write into it: every file
// of the run replaces its name, so the files the links point at are never
// written.
TEST_F(OutputFolder, LinksPlantedInTheFolderAreReplacedNeverFollowed) {
  fsys::create_directories(path("o"));
  for (const char* victim : {"victimA", "victimB", "victimC", "victimD"}) std::ofstream(path(victim)) << "mine";
  fsys::create_symlink("../victimA", path("o/rocks.csv"));
  fsys::create_symlink("../victimB", path("o/.cragwend-results"));
  fsys::create_hard_link(path("victimC"), path("o/summary.csv"));
  fsys::create_symlink("../victimD", path("o/.cragwend-lock"));
  fsys::create_symlink("../nowhere", path("o/run.json"));
  std::ofstream(path("o/notes.txt")) << "notes";
  const test::ShellOutcome o = run({kNets, "--rocks", "3", "--pictures", "none", "--out", path("o")});
  ASSERT_EQ(o.status, 0) << o.err;
  for (const char* victim : {"victimA", "victimB", "victimC", "victimD"})
    EXPECT_EQ(test::contents(path(victim)), "mine") << victim;
  EXPECT_FALSE(fsys::exists(path("nowhere")));
  for (const char* name : {"rocks.csv", ".cragwend-results", "summary.csv", "run.json"}) {
    EXPECT_TRUE(fsys::is_regular_file(fsys::symlink_status(path("o/") + name))) << name;
    EXPECT_EQ(fsys::hard_link_count(path("o/") + name), 1u) << name;
  }
  EXPECT_EQ(test::contents(path("o/notes.txt")), "notes");
  EXPECT_EQ(test::contents(path("o/rocks.csv")).rfind("rock,", 0), 0u);
}

// The user's own files and folders stay through a run, and a folder of
// theirs in the output folder makes the run move its files in one by one
// (the folder cannot be exchanged whole) with the same result.
TEST_F(OutputFolder, TheUsersFilesAndFoldersStay) {
  for (const bool withFolder : {false, true}) {
    SCOPED_TRACE(withFolder ? "with a folder of the user's" : "files only");
    fsys::remove_all(path("o"));
    fsys::create_directories(path("o"));
    std::ofstream(path("o/notes.txt")) << "notes";
    fsys::create_symlink("notes.txt", path("o/link-to-notes"));
    if (withFolder) {
      fsys::create_directories(path("o/drafts"));
      std::ofstream(path("o/drafts/one.txt")) << "draft";
    }
    ASSERT_EQ(run({kNets, "--rocks", "3", "--out", path("o")}).status, 0);
    ASSERT_EQ(run({kNets, "--rocks", "4", "--pictures", "none", "--out", path("o")}).status, 0);
    EXPECT_EQ(test::contents(path("o/notes.txt")), "notes");
    EXPECT_EQ(fsys::read_symlink(path("o/link-to-notes")), "notes.txt");
    if (withFolder) {
      EXPECT_EQ(test::contents(path("o/drafts/one.txt")), "draft");
    }
    EXPECT_FALSE(fsys::exists(path("o/runplot.svg")));  // of the first run only
    const std::string rocks = test::contents(path("o/rocks.csv"));
    EXPECT_EQ(std::count(rocks.begin(), rocks.end(), '\n'), 5);
  }
}

// A run from inside its folder (--out .) leaves the folder where it is: the
// shell it was started from stays in the folder that holds the new run.
TEST_F(OutputFolder, ARunFromInsideTheFolderKeepsTheFolder) {
  fsys::create_directories(path("o"));
  struct stat before {};
  ASSERT_EQ(::stat(path("o").c_str(), &before), 0);
  for (const char* rocks : {"2", "3"}) {
    const test::ShellOutcome o = shell("cd " + test::shellQuoted(path("o")) + " && " + test::shellQuoted(kRunner) +
                                       " " + test::shellQuoted(kNets) + " --rocks " + rocks +
                                       " --pictures none --out .");
    ASSERT_EQ(o.status, 0) << o.err;
  }
  struct stat after {};
  ASSERT_EQ(::stat(path("o").c_str(), &after), 0);
  EXPECT_EQ(before.st_ino, after.st_ino);
  const std::string rocks = test::contents(path("o/rocks.csv"));
  EXPECT_EQ(std::count(rocks.begin(), rocks.end(), '\n'), 4);
}

// A disk that fills while the run writes: the run fails naming the file,
// and the folder keeps the earlier run whole. Needs a small tmpfs, which
// only a user allowed to mount one can make.
TEST_F(OutputFolder, AFullDiskKeepsTheEarlierRun) {
  const fsys::path disk = dir_ / "disk";
  fsys::create_directories(disk);
  if (::mount("cragwend-test", disk.c_str(), "tmpfs", 0, "size=1m") != 0)
    GTEST_SKIP() << "no small tmpfs can be mounted here (" << std::strerror(errno)
                 << "): run as root where mounts are allowed to test a full disk";
  struct Unmount {
    fsys::path at;
    ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
  } unmount{disk};
  const std::string out = (disk / "o").string();
  ASSERT_EQ(run({kNets, "--rocks", "2", "--pictures", "none", "--out", out}).status, 0);
  const Files before = filesOf(out);
  const test::ShellOutcome full = run({kNets, "--rocks", "20", "--trajectories", "--out", out});
  EXPECT_EQ(full.status, 2);
  EXPECT_NE(full.err.find("No space left on device"), std::string::npos) << full.err;
  EXPECT_NE(full.err.find("Nothing in " + out + " was changed"), std::string::npos) << full.err;
  EXPECT_EQ(filesOf(out), before);
  for (const auto& e : fsys::directory_iterator(disk))
    EXPECT_EQ(e.path().filename().string(), "o") << "left on the disk: " << e.path();
}

}  // namespace
}  // namespace cragwend

namespace cragwend {
namespace {

// Memory runs out part way through the run: whatever the threads, the
// runner ends with status 2 and the rocks it finished are written as a
// whole set. (Under AddressSanitizer, which reserves far more address space
// than such a limit allows, it cannot start at all.)
TEST_F(OutputFolder, RunningOutOfMemoryEndsCleanlyWithTheRocksFinished) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "an address-space limit leaves AddressSanitizer no room to start";
#endif
  for (const char* threads : {"2", "8"}) {
    SCOPED_TRACE(std::string("threads ") + threads);
    const std::string out = path(std::string("o") + threads);
    const test::ShellOutcome o = shell("ulimit -v 300000; " + test::shellQuoted(kRunner) + " " +
                                       test::shellQuoted(kNets) + " --rocks 30000 --threads " + threads +
                                       " --pictures none --out " + test::shellQuoted(out));
    ASSERT_TRUE(o.status == 0 || o.status == 2) << o.status << ": " << o.err;
    const std::string record = test::contents(out + "/run.json");
    const size_t at = record.find("\"rocks_dropped\": ");
    ASSERT_NE(at, std::string::npos) << o.err;
    const int done = std::stoi(record.substr(at + 17));
    EXPECT_EQ(o.status == 0, done == 30000) << o.err;
    if (o.status == 2) {
      EXPECT_NE(o.err.find("There is not enough memory for this run"), std::string::npos) << o.err;
    }
    const std::string rocks = test::contents(out + "/rocks.csv");
    EXPECT_NE(rocks.find("\n" + std::to_string(done) + ","), std::string::npos);
  }
}

}  // namespace
}  // namespace cragwend
