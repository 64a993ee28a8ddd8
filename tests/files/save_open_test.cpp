// SPDX-License-Identifier: GPL-3.0-or-later
// Save and open through real files: the old file survives every failed
// save, and faulty paths are refused with their message.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/file_io.h"
#include "files/project_files.h"
#include "files/project_writer.h"
#include "run/open_project.h"
#include "support/file_contents.h"
#include "support/recording_host.h"

namespace cragwend {
namespace {

namespace fsys = std::filesystem;

using test::contents;

// Binary mode keeps \r\n as given. The stream is a temporary that closes at the end of the
// statement, so the bytes are in the file before the caller goes on.
void writeBytes(const fsys::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A scratch folder of its own for each test, removed afterwards.
class SaveOpen : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run at the same time apart; remove_all
    // clears what an earlier process with the same id may have left.
    dir_ = fsys::temp_directory_path() /
           ("cragwend-files-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fsys::remove_all(dir_);
    fsys::create_directories(dir_);
  }
  void TearDown() override {
    fsys::permissions(dir_, fsys::perms::owner_all, fsys::perm_options::add);
    fsys::remove_all(dir_);
  }
  // Entries of the folder other than the given file: leftovers of a save.
  std::vector<std::string> strays(const std::string& keep) const {
    std::vector<std::string> out;
    for (const auto& e : fsys::directory_iterator(dir_))
      if (e.path().filename() != keep) out.push_back(e.path().filename().string());
    return out;
  }
  fsys::path dir_;
};

TEST_F(SaveOpen, SavedFileOpensWithItsMessageAndBusyPointer) {
  OpenProject saved;
  saved.record.setText(field::frmstartposition::Text5, "31.5");
  const std::string path = (dir_ / "a.rox").string();
  ASSERT_TRUE(saveProject(saved, path).done);
  EXPECT_TRUE(strays("a.rox").empty());

  test::RecordingHost host;
  OpenProject opened(&host);
  const Verdict v = openProject(opened, path);
  ASSERT_TRUE(v.done) << v.message.text;
  EXPECT_EQ(v.message.text, "File Opened");
  EXPECT_TRUE(v.message.information);
  EXPECT_EQ(opened.record.text(field::frmstartposition::Text5), "31.5");
  EXPECT_EQ(host.busyCalls, (std::vector<bool>{true, false}));
}

// Saves through a symbolic link. The new text must land in real.rox and the link must stay a link;
// renaming a new file over the link's own path would turn it into a plain file. The mode, read and
// write for the owner and read for the group, must outlast the replacement too.
TEST_F(SaveOpen, SaveReplacesAnExistingFileKeepingItsPermissionsAndLinks) {
  const fsys::path real = dir_ / "real.rox", link = dir_ / "link.rox";
  writeBytes(real, "old");
  fsys::permissions(real, fsys::perms::owner_read | fsys::perms::owner_write | fsys::perms::group_read);
  fsys::create_symlink(real, link);
  OpenProject p;
  ASSERT_TRUE(saveProject(p, link.string()).done);
  EXPECT_TRUE(fsys::is_symlink(link));
  std::string expected, reason;
  ASSERT_TRUE(writeProjectText(p, expected, reason));
  EXPECT_EQ(contents(real), expected);
  EXPECT_EQ(fsys::status(real).permissions() & fsys::perms::all,
            fsys::perms::owner_read | fsys::perms::owner_write | fsys::perms::group_read);
}

// A write that fails half-way (here the file size limit, which binds root
// too) leaves the old file whole and no temporary file behind.
TEST_F(SaveOpen, FailedWriteLeavesTheOldFileAsItWas) {
  const fsys::path path = dir_ / "keep.rox";
  writeBytes(path, "the old project\r\n");
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // SIGXFSZ ends the process by default. Ignored, it lets the write fail with EFBIG, the "File too
  // large" of the message, so this has to come before the limit is lowered.
  auto* oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  // The soft limit alone is lowered; the hard one stays, so the process can raise the limit again
  // without privileges.
  struct rlimit small = old;
  small.rlim_cur = 1000;  // a project file is a few kilobytes
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  OpenProject p;
  const Verdict v = saveProject(p, path.string());
  ::setrlimit(RLIMIT_FSIZE, &old);
  ::signal(SIGXFSZ, oldHandler);

  // Checked once the limit and the handler are back, so that a report of a failed check is not
  // itself cut by the limit.
  EXPECT_FALSE(v.done);
  EXPECT_EQ(v.message.text, "The file could not be saved: " + path.string() + ": File too large");
  EXPECT_EQ(contents(path), "the old project\r\n");
  EXPECT_TRUE(strays("keep.rox").empty());
}

TEST_F(SaveOpen, SaveRefusesPathsThatCannotHoldAProject) {
  const fsys::path folder = dir_ / "sub";
  fsys::create_directory(folder);
  struct Case {
    std::string path;
    std::string reason;
  };
  // For the empty path the message reads "saved: : no file name was given", with nothing between
  // the colons.
  const Case cases[] = {
      {folder.string(), "it is a folder, not a file"},
      {"/dev/full", "it is not a regular file"},
      {(dir_ / "missing" / "x.rox").string(), "the folder does not exist"},
      {"", "no file name was given"},
  };
  OpenProject p;
  for (const Case& c : cases) {
    const Verdict v = saveProject(p, c.path);
    EXPECT_FALSE(v.done) << c.path;
    EXPECT_EQ(v.message.text, "The file could not be saved: " + c.path + ": " + c.reason);
  }
  // For root, renaming a finished file onto /dev/full would put a regular file where the device
  // was.
  struct stat st {};
  ASSERT_EQ(::stat("/dev/full", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));  // the device is still a device
  EXPECT_TRUE(fsys::is_directory(folder));
}

TEST_F(SaveOpen, SaveIntoAReadOnlyFolderIsRefused) {
  const fsys::path folder = dir_ / "ro";
  fsys::create_directory(folder);
  writeBytes(folder / "x.rox", "old");
  // Read and execute let the folder be listed and entered, but no file be created or renamed in
  // it, whatever the mode of x.rox itself.
  fsys::permissions(folder, fsys::perms::owner_read | fsys::perms::owner_exec);
  // Root passes this check despite the folder's mode, and then there would be no refusal to see.
  if (::access(folder.c_str(), W_OK) == 0) GTEST_SKIP() << "this user can write into a read-only folder";
  OpenProject p;
  const Verdict v = saveProject(p, (folder / "x.rox").string());
  EXPECT_FALSE(v.done);
  EXPECT_NE(v.message.text.find("Permission denied"), std::string::npos) << v.message.text;
  EXPECT_EQ(contents(folder / "x.rox"), "old");
}

TEST_F(SaveOpen, OpenRefusesWhatIsNotAProjectFileAndChangesNothing) {
  const fsys::path big = dir_ / "big.rox";
  writeBytes(big, std::string(kMaxProjectFileBytes + 1, '0'));
  const fsys::path cut = dir_ / "cut.rox";
  OpenProject source;
  std::string text, reason;
  ASSERT_TRUE(writeProjectText(source, text, reason));
  // Searching from the middle and keeping the \r\n ends the file on a whole record, so the reader
  // meets the end of the file and not a broken line.
  writeBytes(cut, text.substr(0, text.find("\r\n", text.size() / 2) + 2));  // cut after a record
  struct Case {
    std::string path;
    std::string reason;
  };
  const Case cases[] = {
      {(dir_ / "none.rox").string(), "the file does not exist"},
      {dir_.string(), "it is a folder, not a file"},
      {"/dev/zero", "it is not a regular file"},
      {big.string(), "the file is larger than 1 MB, the most a project file may be"},
      {cut.string(), "before the project is complete"},
  };
  for (const Case& c : cases) {
    // A host for each case, so that busyCalls starts empty.
    test::RecordingHost host;
    OpenProject p(&host);
    // Set before the open, to be found again after it. The cut file tries this hardest: its first
    // records are good, so a reader that filled the project as it went could leave it half
    // changed.
    p.record.setText(field::frmstartposition::Text5, "40");
    const Verdict v = openProject(p, c.path);
    EXPECT_FALSE(v.done);
    // The start is matched exactly and the reason searched for apart, since the one for cut.rox is
    // just a part of its message.
    EXPECT_EQ(v.message.text.rfind("The file could not be opened: " + c.path + ": ", 0), 0u) << v.message.text;
    EXPECT_NE(v.message.text.find(c.reason), std::string::npos) << v.message.text;
    EXPECT_EQ(p.record.text(field::frmstartposition::Text5), "40");
    EXPECT_EQ(host.busyCalls, (std::vector<bool>{true, false}));  // the pointer is restored
  }
}

}  // namespace
}  // namespace cragwend
