// SPDX-License-Identifier: GPL-3.0-or-later
// Running the programs as scripts do: a scratch folder per test, words
// quoted for the shell, and a command's exit status with what it printed.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/file_contents.h"

namespace cragwend::test {

// s in single quotes, its own single quotes escaped.
inline std::string shellQuoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

struct ShellOutcome {
  int status;  // the exit status, -1 when the command did not exit
  std::string out, err;
};

// A test with a folder of its own under the temporary folder, named after
// the prefix, the process and the test, emptied before and removed after.
class ScratchFolderTest : public ::testing::Test {
 protected:
  explicit ScratchFolderTest(std::string prefix) : prefix_(std::move(prefix)) {}
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           (prefix_ + "-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Runs a shell command line, its output caught in the folder.
  ShellOutcome shell(const std::string& command) const {
    const std::filesystem::path out = dir_ / "stdout.txt", err = dir_ / "stderr.txt";
    const int raw =
        std::system((command + " >" + shellQuoted(out.string()) + " 2>" + shellQuoted(err.string())).c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, contents(out), contents(err)};
  }
  // Runs program with the words, each quoted.
  ShellOutcome runProgram(const std::string& program, const std::vector<std::string>& words) const {
    std::string command = shellQuoted(program);
    for (const auto& w : words) command += " " + shellQuoted(w);
    return shell(command);
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  std::filesystem::path dir_;

 private:
  std::string prefix_;
};

}  // namespace cragwend::test
