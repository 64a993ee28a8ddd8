// SPDX-License-Identifier: GPL-3.0-or-later
// What a save keeps of the file it replaces: its owner, the symbolic links
// that lead to it (a dangling one creates the file it names), its other hard
// links (written in place after a verified backup), names up to the
// folder's limit; and the temporary files of killed saves are cleared.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/file_io.h"
#include "support/file_contents.h"

namespace cragwend {
namespace {

namespace fsys = std::filesystem;
using test::contents;

// Saves through replaceFile in a scratch folder and checks what stands on disk afterwards, not
// only the result it returns. The fixture's write sets up the old files, save forwards to
// replaceFile, and names lists the folder so that a leftover backup or temporary shows up as an
// extra entry. Each test builds its own ownership, links, limits or leftover names first, then
// saves and reads the result back, often through another name of the same file. Process-wide
// limits and folder permissions that a test changes are put back before its later checks.
class SaveKeeps : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time apart, and the test's name does
    // so for tests within one process.
    dir_ = fsys::temp_directory_path() /
           ("cragwend-save-keeps-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fsys::remove_all(dir_);
    fsys::create_directories(dir_);
  }
  void TearDown() override { fsys::remove_all(dir_); }

  // The stream is a temporary, so it is closed at the end of the statement and the bytes are in
  // the file before the next call looks at it.
  static void write(const fsys::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
  bool save(const fsys::path& path, const std::string& bytes, std::string& reason) const {
    return replaceFile(path.string(), bytes, reason);
  }
  // Every name in the folder, sorted.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : fsys::directory_iterator(dir_)) out.push_back(e.path().filename().string());
    // A directory iterator gives entries in no fixed order, so the list is sorted to compare with
    // a literal one.
    std::sort(out.begin(), out.end());
    return out;
  }

  fsys::path dir_;
};

TEST_F(SaveKeeps, TheOwnerAndGroupOfTheOldFile) {
  // For other users the chown below would fail, so the test is skipped rather than failed.
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give a file to another user";
  const fsys::path path = dir_ / "owned.rox";
  write(path, "old");
  // The two ids differ, so a save that swapped user and group would be noticed.
  ASSERT_EQ(::chown(path.c_str(), 4321, 4322), 0);
  std::string reason;
  ASSERT_TRUE(save(path, "new", reason)) << reason;
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 4321u);
  EXPECT_EQ(st.st_gid, 4322u);
  EXPECT_EQ(contents(path), "new");
}

TEST_F(SaveKeeps, SymbolicLinksLeadingToTheFile) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> links;  // name -> what it names
    std::string saved;                                        // the name saved to
    std::string written;                                      // the file that gets the bytes
  };
  const Case cases[] = {
      {"a link to a file", {{"link.rox", "real.rox"}}, "link.rox", "real.rox"},
      {"a chain of links", {{"a.rox", "b.rox"}, {"b.rox", "real.rox"}}, "a.rox", "real.rox"},
      {"a dangling link", {{"link.rox", "missing.rox"}}, "link.rox", "missing.rox"},
      {"a link into a folder", {{"link.rox", "sub/deep.rox"}}, "link.rox", "sub/deep.rox"},
  };
  for (const Case& c : cases) {
    // Each case starts from an empty folder, because link.rox is used by several of them and
    // create_symlink throws when the name exists.
    fsys::remove_all(dir_);
    fsys::create_directories(dir_ / "sub");
    write(dir_ / "real.rox", "old");
    // The targets are relative, so the system resolves them from the folder that holds the link,
    // not from the working directory.
    for (const auto& [name, target] : c.links) fsys::create_symlink(target, dir_ / name);
    std::string reason;
    ASSERT_TRUE(save(dir_ / c.saved, "new", reason)) << c.what << ": " << reason;
    EXPECT_EQ(contents(dir_ / c.written), "new") << c.what;
    // A save that renamed its new file over the link would leave a plain file here.
    for (const auto& link : c.links) EXPECT_TRUE(fsys::is_symlink(dir_ / link.first)) << c.what;
  }
  fsys::create_symlink("loop2.rox", dir_ / "loop1.rox");
  fsys::create_symlink("loop1.rox", dir_ / "loop2.rox");
  std::string reason;
  EXPECT_FALSE(save(dir_ / "loop1.rox", "new", reason));
  EXPECT_EQ(reason, "its symbolic links go round in a loop");
}

TEST_F(SaveKeeps, HardLinksByWritingInPlaceAfterABackup) {
  const fsys::path path = dir_ / "project.rox", other = dir_ / "other-name.rox";
  // The old text is longer than the new, so writing in place without shortening the file would
  // leave a tail after "new".
  write(path, "the old project, longer than the new one");
  fsys::create_hard_link(path, other);
  std::string reason;
  ASSERT_TRUE(save(path, "new", reason)) << reason;
  // Reading through the other name shows that both still share one file; a rename over project.rox
  // would leave the old text here.
  EXPECT_EQ(contents(other), "new");
  EXPECT_EQ(fsys::hard_link_count(path), 2u);
  EXPECT_EQ(names(), (std::vector<std::string>{"other-name.rox", "project.rox"})) << "no backup left";

  // A write that fails half-way puts the old contents back.
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // Passing the size limit raises SIGXFSZ, which by default ends the process; when ignored, the
  // write fails with an error instead.
  auto* oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  // The 5000 bytes saved below cross this limit, while the 3 bytes of "new" fit, both for the
  // backup and for putting them back.
  small.rlim_cur = 1000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool saved = save(path, std::string(5000, 'x'), reason);
  ::setrlimit(RLIMIT_FSIZE, &old);
  ::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(saved);
  EXPECT_EQ(reason, "File too large; the file was put back as it was");
  EXPECT_EQ(contents(other), "new");
  EXPECT_EQ(names(), (std::vector<std::string>{"other-name.rox", "project.rox"}));
}

TEST_F(SaveKeeps, AHardLinkedFileIsRefusedWhenNoBackupCanBeMade) {
  const fsys::path sub = dir_ / "locked";
  fsys::create_directory(sub);
  write(sub / "project.rox", "old");
  fsys::create_hard_link(sub / "project.rox", dir_ / "elsewhere.rox");
  // This stops new names being made in the folder, but the file itself stays writable, so only the
  // backup is blocked.
  fsys::permissions(sub, fsys::perms::owner_read | fsys::perms::owner_exec);
  if (::access(sub.c_str(), W_OK) == 0) {
    fsys::permissions(sub, fsys::perms::owner_all);
    GTEST_SKIP() << "this user can write into a read-only folder";
  }
  std::string reason;
  EXPECT_FALSE(save(sub / "project.rox", "new", reason));
  // Write permission returns before the checks, so that TearDown can delete what is inside.
  fsys::permissions(sub, fsys::perms::owner_all);
  // rfind from position 0 tests for a prefix; whatever follows it in the message is left open and
  // printed on failure.
  EXPECT_EQ(reason.rfind("the file has other hard links, so it is written in place after a backup, and no backup "
                         "can be made beside it",
                         0),
            0u)
      << reason;
  EXPECT_EQ(contents(dir_ / "elsewhere.rox"), "old");
}

TEST_F(SaveKeeps, NamesUpToTheFolderLimit) {
  // A temporary named like those in the last test adds a dot, ".tmp-", a process id and a counter.
  // For a 250-byte name the dot and ".tmp-" alone give 256 bytes, over the usual limit of 255, so
  // the name has to be shortened.
  for (size_t length : {200u, 245u, 250u, 255u}) {
    const std::string name = std::string(length - 4, 'n') + ".rox";
    std::string reason;
    EXPECT_TRUE(save(dir_ / name, "new", reason)) << length << ": " << reason;
    EXPECT_EQ(contents(dir_ / name), "new") << length;
    // The first save creates the file and this one replaces it, so both paths meet the long name.
    EXPECT_TRUE(save(dir_ / name, "newer", reason)) << length << ": " << reason;
    EXPECT_EQ(contents(dir_ / name), "newer") << length;
    fsys::remove(dir_ / name);
  }
  // A name cut inside a character keeps the character whole in its
  // temporary's name.
  std::string wide;
  while (wide.size() < 240) wide += "\xC3\xA9";  // e with an acute accent
  std::string reason;
  EXPECT_TRUE(save(dir_ / (wide + ".rox"), "new", reason)) << reason;
  // The loop removed its own files, so the one entry is the file just saved.
  EXPECT_EQ(names().size(), 1u);
}

TEST_F(SaveKeeps, TemporariesOfEndedSavesAreRemovedOthersKept) {
  const fsys::path path = dir_ / "project.rox";
  write(path, "old");
  // The child exits at once and is waited for, which gives an id that belonged to a real process
  // but no longer names one.
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ::waitpid(ended, nullptr, 0);
  const std::string stale = ".project.rox.tmp-" + std::to_string(ended) + "-3";
  // The parent of the test is still running, so its id stands for a save that may be in progress.
  const std::string running = ".project.rox.tmp-" + std::to_string(::getppid()) + "-0";
  const std::string unrelated = ".project.rox.tmp-notours";
  for (const std::string& name : {stale, running, unrelated}) write(dir_ / name, "partial");
  std::string reason;
  ASSERT_TRUE(save(path, "new", reason)) << reason;
  // The order is that of the sorted bytes: after the shared prefix digits come before "n", and the
  // dot comes before "p".
  EXPECT_EQ(names(), (std::vector<std::string>{running, unrelated, "project.rox"}));
}

}  // namespace
}  // namespace cragwend
