// SPDX-License-Identifier: GPL-3.0-or-later
// A save killed at any moment leaves the old project or the new one, never
// a mixture or a part, and the next save leaves no temporary file behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "files/project_files.h"
#include "files/project_reader.h"
#include "files/project_writer.h"
#include "run/open_project.h"
#include "support/file_contents.h"
#include "support/project_fixture.h"

namespace cragwend {
namespace {

namespace fsys = std::filesystem;

TEST(CrashConsistency, AKilledSaveLeavesTheOldOrTheNewProject) {
  const fsys::path dir = fsys::temp_directory_path() / ("cragwend-crash-" + std::to_string(::getpid()));
  fsys::remove_all(dir);
  fsys::create_directories(dir);
  const fsys::path path = dir / "project.rox";

  // Two projects of different lengths: the fresh program's and a confirmed
  // one with a rock body.
  OpenProject fresh, confirmed;
  test::confirmAll(confirmed, 7, "", "1");
  std::string a, b, reason;
  ASSERT_TRUE(writeProjectText(fresh, a, reason));
  ASSERT_TRUE(writeProjectText(confirmed, b, reason));
  ASSERT_NE(a.size(), b.size());
  ASSERT_TRUE(saveProject(fresh, path.string()).done);

  std::mt19937 random(20);
  int sawOld = 0, sawNew = 0;
  for (int kill = 0; kill < 40; ++kill) {
    const pid_t child = ::fork();
    if (child == 0) {
      // Saves the two projects in turn until it is killed.
      for (int i = 0;; ++i) saveProject(i % 2 ? fresh : confirmed, path.string());
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);

    const std::string now = test::contents(path);
    ASSERT_TRUE(now == a || now == b) << "kill " << kill << ": " << now.size() << " bytes";
    (now == a ? sawOld : sawNew)++;
    OpenProject opened;
    EXPECT_EQ(readProjectText(opened, now), "") << "kill " << kill;

    // The next save clears whatever the killed one left.
    ASSERT_TRUE(saveProject(fresh, path.string()).done);
    std::vector<std::string> names;
    for (const auto& e : fsys::directory_iterator(dir)) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"project.rox"}) << "kill " << kill;
  }
  EXPECT_GT(sawOld + sawNew, 0);
  fsys::remove_all(dir);
}

}  // namespace
}  // namespace cragwend
