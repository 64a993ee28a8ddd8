// SPDX-License-Identifier: GPL-3.0-or-later
// A folder that holds one set of output files at a time: the files of a new
// set are written into a hidden staging folder on the same file system and
// the folder switches over to them only when every one is on disk, so that
// a reader, or a run killed at any moment, sees the old set or the new one,
// never a mixture or a part. A second writer into a folder that one is
// writing is refused (a lock).
//
// The switch: the staging folder lies beside the folder (".NAME.cragwend-
// new-PID-N" in its parent) and the two are exchanged in one step of the
// file system (renameat2 RENAME_EXCHANGE). The user's own files in the
// folder (those not of the sets) are carried over first as hard links, so
// they are in the folder before and after the switch and nothing of theirs
// is ever copied or moved out of sight. Where that cannot be (the folder
// holds folders of the user's own, is a mount point, its parent takes no
// new entries, or the process runs inside it), the staged files are moved
// in one at a time instead, each file whole, the file list last.
//
// Every name of a new set replaces whatever has that name in the folder: a
// symbolic link planted there is replaced, never followed, and a file with
// other hard links is unlinked, never written through. What a writer killed
// on the way leaves (a staging folder, an old set not yet removed) is
// cleared by the next writer.
#pragma once

#include <functional>
#include <string>

namespace cragwend {

// The lock file each output folder keeps (empty; it holds no data).
inline constexpr const char* kOutputLockName = ".cragwend-lock";

class OutputFolder {
 public:
  OutputFolder() = default;
  OutputFolder(const OutputFolder&) = delete;
  OutputFolder& operator=(const OutputFolder&) = delete;
  // A staged set not committed is removed; the lock is released.
  ~OutputFolder();

  // Creates dir when missing and takes its lock. False with the reason when
  // the folder cannot be made or written, or another writer holds it
  // ("... is being written by another run (process 1234)"). Leftovers of
  // writers that were killed are cleared.
  bool lock(const std::string& dir, std::string& error);
  bool locked() const { return lockFd_ >= 0; }
  const std::string& dir() const { return dir_; }

  // Makes an empty staging folder for a new set; staging() names it.
  bool beginSet(std::string& error);
  const std::string& staging() const { return staging_; }

  // Switches the folder over to the staged set. ours(name) says whether an
  // entry of the folder is a file of the sets (dropped unless staged again)
  // rather than the user's (kept). False with the reason when the switch
  // cannot be made; the folder then keeps its old set.
  bool commit(const std::function<bool(const std::string&)>& ours, std::string& error);
  // Whether the last commit exchanged the folder whole (else the files
  // were moved in one by one).
  bool swappedWhole() const { return swapped_; }

  // Removes the staged set; the folder keeps its old one.
  void discard();

 private:
  bool carryOver(const std::function<bool(const std::string&)>& ours, bool& possible);
  bool exchange(const std::function<bool(const std::string&)>& ours, std::string& error);
  bool moveIn(const std::function<bool(const std::string&)>& ours, std::string& error);
  void clearLeftovers();

  std::string dir_;      // the folder, with the symbolic links of its path resolved
  std::string staging_;  // the staged set, or empty
  bool besideFolder_ = false;  // staging_ lies in the folder's parent (it can be exchanged)
  bool swapped_ = false;
  int lockFd_ = -1;
};

// The names a staging or old folder of dir's writers takes in dir's parent
// start so; the merge and the tests use it to tell them from output folders.
std::string outputLeftoverPrefix(const std::string& folderName);

}  // namespace cragwend
