// SPDX-License-Identifier: GPL-3.0-or-later
// The streamed safe save: contents written piecemeal arrive whole, and a
// writer that gives up, throws or meets a full disk leaves the old file as
// it was and nothing beside it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "base/file_io.h"
#include "support/file_contents.h"

namespace cragwend {
namespace {

namespace fsys = std::filesystem;

using test::contents;

class StreamedSave : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fsys::temp_directory_path() /
           ("cragwend-file-io-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fsys::remove_all(dir_);
    fsys::create_directories(dir_);
    path_ = dir_ / "table.csv";
    std::ofstream(path_, std::ios::binary) << "the old table\n";
  }
  void TearDown() override { fsys::remove_all(dir_); }

  // Names in the folder other than the target: leftovers of a save.
  std::vector<std::string> strays() const {
    std::vector<std::string> out;
    for (const auto& e : fsys::directory_iterator(dir_))
      if (e.path() != path_) out.push_back(e.path().filename().string());
    return out;
  }

  fsys::path dir_, path_;
};

// Single characters, short pieces and pieces far larger than the stream's
// buffer, interleaved, so that every way into the buffer is taken; 20 MB in
// all, so that parts of the file are sent on to disk while it is written.
TEST_F(StreamedSave, PiecesOfEverySizeArriveWholeAndInOrder) {
  std::string expected;
  auto write = [&](std::ostream& out) {
    for (int i = 0; i < 40; ++i) {
      const std::string big(static_cast<size_t>(500000 + 37 * i), static_cast<char>('a' + i % 26));
      const std::string small = "row " + std::to_string(i) + "\n";
      out << small;
      out.put('|');
      out.write(big.data(), static_cast<std::streamsize>(big.size()));
      expected += small + "|" + big;
    }
    return true;
  };
  std::string reason;
  ASSERT_TRUE(replaceFileWith(path_.string(), write, reason)) << reason;
  EXPECT_EQ(contents(path_), expected);
  EXPECT_TRUE(strays().empty());
}

TEST_F(StreamedSave, AFailedWriterLeavesTheOldFileAndNoTemporary) {
  const std::string half(300000, 'x');  // more than one buffer has gone to disk
  struct Case {
    const char* name;
    std::function<bool(std::ostream&)> write;
    const char* reason;
  };
  const Case cases[] = {
      {"gives up",
       [&](std::ostream& out) {
         out << half;
         return false;
       },
       "the contents could not be made"},
      {"fails its stream",
       [&](std::ostream& out) {
         out << half;
         out.setstate(std::ios::failbit);
         return true;
       },
       "the contents could not be made"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string reason;
    EXPECT_FALSE(replaceFileWith(path_.string(), c.write, reason));
    EXPECT_EQ(reason, c.reason);
    EXPECT_EQ(contents(path_), "the old table\n");
    EXPECT_TRUE(strays().empty());
  }
}

TEST_F(StreamedSave, AnExceptionFromTheWriterIsPassedOnAndChangesNothing) {
  std::string reason;
  auto write = [](std::ostream& out) -> bool {
    out << std::string(300000, 'x');
    throw std::runtime_error("out of rows");
  };
  EXPECT_THROW(replaceFileWith(path_.string(), write, reason), std::runtime_error);
  EXPECT_EQ(contents(path_), "the old table\n");
  EXPECT_TRUE(strays().empty());
}

// A disk that fills up while the writer is still writing (the file size
// limit, which binds root too): the error of the first failed write is the
// reason, even though the writer itself saw nothing wrong.
TEST_F(StreamedSave, AFullDiskMidStreamIsReportedAndChangesNothing) {
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  auto* oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = 500000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  int pieces = 0;
  std::string reason;
  const bool saved = replaceFileWith(
      path_.string(),
      [&](std::ostream& out) {
        for (; pieces < 100; ++pieces) out << std::string(10000, 'y');
        return true;
      },
      reason);
  ::setrlimit(RLIMIT_FSIZE, &old);
  ::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(saved);
  EXPECT_EQ(reason, "File too large");
  EXPECT_EQ(contents(path_), "the old table\n");
  EXPECT_TRUE(strays().empty());
}

}  // namespace
}  // namespace cragwend
