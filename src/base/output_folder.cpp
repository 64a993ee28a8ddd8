// SPDX-License-Identifier: GPL-3.0-or-later
// The output folder as one set; see output_folder.h. POSIX and Linux calls:
// the lock is a record lock (fcntl(2)) on a file of the folder, the switch renameat2(2).
#include "base/output_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace cragwend {

namespace {

namespace fs = std::filesystem;

std::string errnoText(int e) { return std::strerror(e); }

// The entries of a folder, without "." and "..".
std::vector<std::string> entries(const std::string& dir) {
  std::vector<std::string> out;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return out;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name != "." && name != "..") out.push_back(name);
  }
  ::closedir(d);
  return out;
}

void syncPath(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// "<prefix><pid>-<n>" of a process that no longer runs.
bool deadLeftover(const std::string& name, const std::string& prefix) {
  if (name.compare(0, prefix.size(), prefix) != 0) return false;
  const char* digits = name.c_str() + prefix.size();
  char* end = nullptr;
  const long pid = std::strtol(digits, &end, 10);
  if (end == digits || *end != '-' || pid <= 0 || !end[1]) return false;
  for (const char* c = end + 1; *c; ++c)
    if (*c < '0' || *c > '9') return false;
  if (pid == static_cast<long>(::getpid())) return false;
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

struct stat statOf(const std::string& path, bool& exists) {
  struct stat st {};
  exists = ::lstat(path.c_str(), &st) == 0;
  return st;
}

// A new folder named prefix + pid + counter in parent; empty when none can be made.
std::string makeFolder(const std::string& parent, const std::string& prefix) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string path =
        (fs::path(parent) / (prefix + std::to_string(::getpid()) + "-" + std::to_string(counter++))).string();
    if (::mkdir(path.c_str(), 0700) == 0) return path;
    if (errno != EEXIST) return {};
  }
  return {};
}

std::string newPrefix(const std::string& name) { return "." + name + ".cragwend-new-"; }
std::string oldPrefix(const std::string& name) { return "." + name + ".cragwend-old-"; }
constexpr const char* kInsidePrefix = ".cragwend-new-";

// The list of a set's files kept in its folder (results_export.h names it).
constexpr const char* kListName = ".cragwend-results";

// The names in a folder's list, as the export writes it.
std::vector<std::string> listedIn(const std::string& dir) {
  std::vector<std::string> out;
  const int fd = ::open((fs::path(dir) / kListName).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return out;
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0 && text.size() < (1u << 20);)
    text.append(buffer, static_cast<size_t>(n));
  ::close(fd);
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    out.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

// Moves the user's entries of an old set's folder (those in neither set's
// list) into dir where dir lacks them or holds another file of that name
// (one the user saved while the sets were switched); true when none is
// left behind.
bool returnUsersEntries(const std::string& old, const std::string& dir) {
  std::vector<std::string> listed = listedIn(old);
  for (std::string& n : listedIn(dir)) listed.push_back(std::move(n));
  bool all = true;
  for (const std::string& name : entries(old)) {
    if (name == kListName || name == kOutputLockName || name.rfind(kInsidePrefix, 0) == 0 ||
        std::find(listed.begin(), listed.end(), name) != listed.end())
      continue;
    const std::string from = (fs::path(old) / name).string(), to = (fs::path(dir) / name).string();
    bool inOld = false, inDir = false;
    const struct stat a = statOf(from, inOld), b = statOf(to, inDir);
    if (inDir && a.st_dev == b.st_dev && a.st_ino == b.st_ino) continue;  // carried over as a link
    if (inDir && S_ISDIR(b.st_mode)) {
      all = false;
      continue;
    }
    if (::rename(from.c_str(), to.c_str()) != 0) all = false;
  }
  return all;
}

// Removes an old set's folder once the user's entries are out of it: its
// list goes last, so that a writer killed on the way leaves a folder whose
// list still tells its files from the user's.
void removeOldSet(const std::string& old) {
  std::error_code ec;
  for (const std::string& name : entries(old))
    if (name != kListName) fs::remove_all(fs::path(old) / name, ec);
  ::unlink((fs::path(old) / kListName).c_str());
  ::rmdir(old.c_str());
}

}  // namespace

std::string outputLeftoverPrefix(const std::string& folderName) { return "." + folderName + ".cragwend-"; }

OutputFolder::~OutputFolder() {
  discard();
  if (lockFd_ >= 0) ::close(lockFd_);
}

bool OutputFolder::lock(const std::string& dir, std::string& error) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir)) {
    error = "Cannot create the folder " + dir + (ec ? ": " + ec.message() : "");
    return false;
  }
  const fs::path real = fs::canonical(dir, ec);
  if (ec) {
    error = "Cannot reach the folder " + dir + ": " + ec.message();
    return false;
  }
  dir_ = real.string();
  const std::string lockPath = (real / kOutputLockName).string();
  int fd = -1;
  for (int attempt = 0; attempt < 2 && fd < 0; ++attempt) {
    fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    // A link planted under the lock's name is no lock: it goes.
    if (fd < 0 && errno == ELOOP) ::unlink(lockPath.c_str());
  }
  if (fd < 0) {
    error = "Cannot write into the folder " + dir + ": " + errnoText(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    error = "Cannot lock the folder " + dir + ": " + kOutputLockName + " in it is not a file";
    return false;
  }
  // A record lock on the whole file: the system names the process holding it.
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  if (::fcntl(fd, F_SETLK, &whole) != 0) {
    struct flock holder {};
    holder.l_type = F_WRLCK;
    holder.l_whence = SEEK_SET;
    const bool known = ::fcntl(fd, F_GETLK, &holder) == 0 && holder.l_type != F_UNLCK && holder.l_pid > 0;
    ::close(fd);
    error = "The folder " + dir + " is being written by another run" +
            (known ? " (process " + std::to_string(holder.l_pid) + ")" : std::string()) +
            "; wait for it to end or give another folder";
    return false;
  }
  lockFd_ = fd;
  clearLeftovers();
  return true;
}

void OutputFolder::clearLeftovers() {
  const fs::path folder(dir_);
  const std::string name = folder.filename().string(), parent = folder.parent_path().string();
  std::error_code ec;
  for (const std::string& e : entries(dir_))
    if (deadLeftover(e, kInsidePrefix)) fs::remove_all(folder / e, ec);
  for (const std::string& e : entries(parent)) {
    const fs::path path = fs::path(parent) / e;
    if (deadLeftover(e, newPrefix(name))) {
      fs::remove_all(path, ec);
    } else if (deadLeftover(e, oldPrefix(name))) {
      // An old set whose writer was killed after the switch: the user's
      // entries in it go back before it goes.
      if (returnUsersEntries(path.string(), dir_)) removeOldSet(path.string());
    }
  }
}

bool OutputFolder::beginSet(std::string& error) {
  discard();
  const fs::path folder(dir_);
  staging_ = makeFolder(folder.parent_path().string(), newPrefix(folder.filename().string()));
  besideFolder_ = !staging_.empty();
  if (!besideFolder_) staging_ = makeFolder(dir_, kInsidePrefix);
  if (staging_.empty()) {
    error = "Cannot write into the folder " + dir_ + ": " + errnoText(errno);
    return false;
  }
  return true;
}

void OutputFolder::discard() {
  if (staging_.empty()) return;
  std::error_code ec;
  fs::remove_all(staging_, ec);
  staging_.clear();
}

// Puts the user's entries of the folder into the staging folder as hard
// links (symbolic links as copies of the link), so that the switch keeps
// them; possible is false when one cannot be carried (a folder of theirs,
// a file the system does not let us link).
bool OutputFolder::carryOver(const std::function<bool(const std::string&)>& ours, bool& possible) {
  possible = true;
  for (const std::string& name : entries(dir_)) {
    if (name.rfind(kInsidePrefix, 0) == 0 || (ours(name) && name != kOutputLockName)) continue;
    const std::string from = (fs::path(dir_) / name).string(), to = (fs::path(staging_) / name).string();
    bool exists = false;
    const struct stat st = statOf(from, exists);
    if (!exists) continue;
    bool staged = false;
    statOf(to, staged);
    if (staged) continue;  // a file of the new set has the name
    if (S_ISREG(st.st_mode)) {
      if (::link(from.c_str(), to.c_str()) == 0) continue;
    } else if (S_ISLNK(st.st_mode)) {
      char target[4096];
      const ssize_t n = ::readlink(from.c_str(), target, sizeof target - 1);
      if (n >= 0 && static_cast<size_t>(n) < sizeof target - 1) {
        target[n] = 0;
        if (::symlink(target, to.c_str()) == 0) continue;
      }
    }
    possible = false;
    return false;
  }
  return true;
}

bool OutputFolder::exchange(const std::function<bool(const std::string&)>& ours, std::string& error) {
  bool possible = false;
  if (!carryOver(ours, possible)) return false;
  // The new folder takes the old one's permissions and, where allowed, owner.
  struct stat st {};
  if (::stat(dir_.c_str(), &st) == 0) {
    if (::chown(staging_.c_str(), st.st_uid, st.st_gid) != 0) (void)::chown(staging_.c_str(), -1, st.st_gid);
    (void)::chmod(staging_.c_str(), st.st_mode & 07777);
  }
  syncPath(staging_);
  if (::renameat2(AT_FDCWD, staging_.c_str(), AT_FDCWD, dir_.c_str(), RENAME_EXCHANGE) != 0) {
    const int e = errno;
    // What the carry-over added goes again; the staged files stay for moveIn.
    for (const std::string& name : entries(staging_))
      if (!ours(name) || name == kOutputLockName) ::unlink((fs::path(staging_) / name).c_str());
    if (e == EINVAL || e == ENOSYS || e == EPERM || e == EACCES || e == EXDEV || e == EBUSY || e == ENOTSUP)
      return false;
    error = "The folder " + dir_ + " could not be switched to the new files: " + errnoText(e);
    return false;
  }
  const fs::path folder(dir_);
  syncPath(folder.parent_path().string());
  swapped_ = true;
  // staging_ names the old set now: out of the way under its own name, the
  // user's entries that changed meanwhile back into the folder, then gone.
  const std::string old = makeFolder(folder.parent_path().string(), oldPrefix(folder.filename().string()));
  std::string at = staging_;
  if (!old.empty() && ::rmdir(old.c_str()) == 0 && ::rename(staging_.c_str(), old.c_str()) == 0) at = old;
  staging_.clear();
  if (returnUsersEntries(at, dir_)) removeOldSet(at);
  return true;
}

bool OutputFolder::moveIn(const std::function<bool(const std::string&)>& ours, std::string& error) {
  // The files in the order staged, the list last, so that it names only
  // files already there.
  std::vector<std::string> names = entries(staging_);
  std::stable_partition(names.begin(), names.end(), [](const std::string& n) { return n != kListName; });
  for (const std::string& name : names) {
    const std::string from = (fs::path(staging_) / name).string(), to = (fs::path(dir_) / name).string();
    if (::rename(from.c_str(), to.c_str()) != 0) {
      error = to + " could not take the new file: " + errnoText(errno);
      return false;
    }
  }
  syncPath(dir_);
  // The old set's files that the new one does not have.
  for (const std::string& name : entries(dir_)) {
    if (name == kOutputLockName || name == kListName || name.rfind(kInsidePrefix, 0) == 0 || !ours(name)) continue;
    if (std::find(names.begin(), names.end(), name) != names.end()) continue;
    bool exists = false;
    const struct stat st = statOf((fs::path(dir_) / name).string(), exists);
    if (exists && !S_ISDIR(st.st_mode)) ::unlink((fs::path(dir_) / name).c_str());
  }
  discard();
  return true;
}

bool OutputFolder::commit(const std::function<bool(const std::string&)>& ours, std::string& error) {
  swapped_ = false;
  if (staging_.empty()) {
    error = "no new set was written";
    return false;
  }
  error.clear();
  // A run from inside the folder (--out .) would find itself, and the shell
  // it was started from, in the old set's folder once it is gone: its files
  // are moved in instead.
  std::error_code ec;
  const fs::path here = fs::current_path(ec);
  const bool inside = !ec && (here == fs::path(dir_) || here.string().rfind(dir_ + "/", 0) == 0);
  if (besideFolder_ && !inside && exchange(ours, error)) return true;
  if (!error.empty()) return false;
  return moveIn(ours, error);
}

}  // namespace cragwend
