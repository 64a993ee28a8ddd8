// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-file reading and writing; see file_io.h. POSIX calls, so that every
// failure has its errno and a flush to disk can be asked for.
#include "base/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

namespace cragwend {

namespace {

namespace fs = std::filesystem;

std::string errnoText(int e) { return std::strerror(e); }

// 1048576 as "1 MB", 67108864 as "64 MB"; other sizes in bytes.
std::string sizeText(std::size_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
  return std::to_string(bytes) + " bytes";
}

// Closes a descriptor on every path out of a function.
struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
  int release() {
    int f = fd;
    fd = -1;
    return f;
  }
};

bool writeAll(int fd, std::string_view bytes, int& error) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// The file a save really writes: a symbolic link is followed (link by link,
// as the system would) to the file it names, so that the link stays a link;
// a dangling link gives the file it names, which the save then creates.
// Empty, with the reason, when the links go round in a loop.
std::string resolvedTarget(const std::string& path, std::string& reason) {
  fs::path current = path;
  for (int hop = 0; hop < 40; ++hop) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(current, ec))) return current.string();
    const fs::path next = fs::read_symlink(current, ec);
    if (ec) return current.string();
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  reason = "its symbolic links go round in a loop";
  return {};
}

// The longest name a file may have in folder (bytes).
size_t nameLimit(const fs::path& folder) {
  const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  return limit > 0 ? static_cast<size_t>(limit) : 255;
}

fs::path folderOf(const fs::path& target) { return target.has_parent_path() ? target.parent_path() : fs::path("."); }

// The start of every temporary name of target: "." and the file's name,
// cut (at a character boundary) so that the whole name with its suffix
// stays within the folder's limit for names.
std::string temporaryStem(const fs::path& target, const char* kind = ".tmp-") {
  constexpr size_t kSuffix = 40;  // ".tmp-" + process id + "-" + counter, at most
  std::string name = target.filename().string();
  const size_t limit = nameLimit(folderOf(target));
  const size_t room = limit > kSuffix + 1 ? limit - kSuffix - 1 : 1;
  if (name.size() > room) {
    size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  return "." + name + kind;
}

// Creates a new, empty temporary file beside target; -1 with errno set when
// the folder does not allow it.
int createTemporary(const fs::path& target, std::string& tempPath, const char* kind = ".tmp-") {
  static std::atomic<unsigned> counter{0};
  const std::string stem = temporaryStem(target, kind);
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, "%ld-%u", static_cast<long>(::getpid()), counter++);
    tempPath = (folderOf(target) / (stem + suffix)).string();
    const int fd = ::open(tempPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// The process id in a temporary name "<stem><pid>-<n>", or 0.
long temporaryOwner(const std::string& name, const std::string& stem) {
  if (name.compare(0, stem.size(), stem) != 0) return 0;
  const char* digits = name.c_str() + stem.size();
  char* end = nullptr;
  const long pid = std::strtol(digits, &end, 10);
  if (end == digits || *end != '-' || pid <= 0) return 0;
  for (const char* c = end + 1; *c; ++c)
    if (*c < '0' || *c > '9') return 0;
  return end[1] ? pid : 0;
}

void syncFolder(const fs::path& target) {
  const int fd = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // best effort: the rename is done either way
  ::close(fd);
}

// Removes the temporary file on every path out of a save but the one that
// renamed it over its target.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  void keep() { path_.clear(); }

 private:
  std::string path_;
};

// A stream buffer over a descriptor that keeps the errno of the first write
// that fails; the stream then goes bad and writes nothing more. Every few MB
// written, the system is asked to begin writing them to disk, so that a
// large file goes to disk while the rest of it is made and the flush at the
// end waits only for its tail.
class DescriptorBuffer : public std::streambuf {
 public:
  explicit DescriptorBuffer(int fd) : fd_(fd), buffer_(kSize), begun_(::lseek(fd, 0, SEEK_CUR)), written_(begun_) {
    setp(buffer_.data(), buffer_.data() + kSize);
  }
  int error() const { return error_; }

 protected:
  int_type overflow(int_type c) override {
    if (!drain()) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
  }

  // Long runs of bytes go straight to the descriptor once the buffer is out.
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    if (n < epptr() - pptr()) return std::streambuf::xsputn(s, n);
    if (!drain() || !put(std::string_view(s, static_cast<size_t>(n)))) return 0;
    return n;
  }

  int sync() override { return drain() ? 0 : -1; }

 private:
  static constexpr std::size_t kSize = 1 << 18;
  static constexpr off_t kWriteBehind = 16 << 20;

  bool drain() {
    if (error_ != 0) return false;
    const std::string_view pending(pbase(), static_cast<size_t>(pptr() - pbase()));
    setp(buffer_.data(), buffer_.data() + kSize);
    return put(pending);
  }

  bool put(std::string_view bytes) {
    if (!writeAll(fd_, bytes, error_)) return false;
    written_ += static_cast<off_t>(bytes.size());
#ifdef __linux__
    // Only a hint: a failure to write shows in the flush that follows.
    if (begun_ >= 0 && written_ - begun_ >= kWriteBehind) {
      (void)::sync_file_range(fd_, begun_, written_ - begun_, SYNC_FILE_RANGE_WRITE);
      begun_ = written_;
    }
#endif
    return true;
  }

  int fd_;
  int error_ = 0;
  std::vector<char> buffer_;
  off_t begun_;    // the bytes from here on are not yet on their way to disk
  off_t written_;  // the file offset after the last write
};

// Copies everything from one descriptor to another from their starts and
// flushes the copy to disk; the copy is cut to the length copied.
bool copyAll(int from, int to, int& error) {
  if (::lseek(from, 0, SEEK_SET) < 0 || ::lseek(to, 0, SEEK_SET) < 0) {
    error = errno;
    return false;
  }
  char buffer[65536];
  off_t length = 0;
  for (;;) {
    const ssize_t n = ::read(from, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = errno;
      return false;
    }
    if (n == 0) break;
    if (!writeAll(to, std::string_view(buffer, static_cast<size_t>(n)), error)) return false;
    length += n;
  }
  if (::ftruncate(to, length) != 0 || ::fsync(to) != 0) {
    error = errno;
    return false;
  }
  return true;
}

// True when both descriptors hold the same bytes.
bool sameContents(int a, int b) {
  if (::lseek(a, 0, SEEK_SET) < 0 || ::lseek(b, 0, SEEK_SET) < 0) return false;
  std::vector<char> x(65536), y(65536);
  for (;;) {
    const ssize_t n = ::read(a, x.data(), x.size());
    if (n < 0) return false;
    size_t got = 0;
    while (got < static_cast<size_t>(n)) {
      const ssize_t m = ::read(b, y.data() + got, static_cast<size_t>(n) - got);
      if (m <= 0) return false;
      got += static_cast<size_t>(m);
    }
    if (n == 0) return ::read(b, y.data(), 1) == 0;
    if (std::memcmp(x.data(), y.data(), static_cast<size_t>(n)) != 0) return false;
  }
}

// A file with other hard links is written in place, so that every name of
// it sees the new contents: first a backup of it is made beside it and read
// back to be sure of it; when the new contents cannot be written whole, the
// old ones are put back from the backup. The backup is removed when all went
// well, and kept (its name in the reason) when the file could not be put back.
bool writeInPlace(const fs::path& target, const std::function<bool(std::ostream&)>& write, std::string& reason) {
  const std::string why = "the file has other hard links, so it is written in place after a backup, and ";
  Descriptor file{::open(target.c_str(), O_RDWR | O_CLOEXEC)};
  if (file.fd < 0) {
    reason = why + "it cannot be opened for that: " + errnoText(errno);
    return false;
  }
  std::string backupPath;
  Descriptor backup{createTemporary(target, backupPath, ".backup-")};
  if (backup.fd < 0) {
    reason = why + "no backup can be made beside it: " + errnoText(errno);
    return false;
  }
  TemporaryFile backupFile{backupPath};
  int error = 0;
  if (!copyAll(file.fd, backup.fd, error)) {
    reason = why + "the backup could not be written: " + errnoText(error);
    return false;
  }
  if (!sameContents(file.fd, backup.fd)) {
    reason = why + "the backup does not read back the same";
    return false;
  }
  if (::lseek(file.fd, 0, SEEK_SET) < 0) {
    reason = errnoText(errno);
    return false;
  }
  std::string failure;
  try {
    DescriptorBuffer buffer(file.fd);
    std::ostream stream(&buffer);
    const bool made = write(stream);
    stream.flush();
    if (buffer.error() != 0) failure = errnoText(buffer.error());
    else if (!made || !stream) failure = "the contents could not be made";
  } catch (...) {
    if (!copyAll(backup.fd, file.fd, error)) backupFile.keep();
    throw;
  }
  if (failure.empty()) {
    const off_t length = ::lseek(file.fd, 0, SEEK_CUR);
    if (length < 0 || ::ftruncate(file.fd, length) != 0 || ::fsync(file.fd) != 0) failure = errnoText(errno);
  }
  if (failure.empty()) return true;  // the backup goes with backupFile
  if (copyAll(backup.fd, file.fd, error)) {
    reason = failure + "; the file was put back as it was";
  } else {
    backupFile.keep();
    reason = failure + "; the file could not be put back: its old contents are kept in " + backupPath;
  }
  return false;
}

}  // namespace

bool replaceFile(const std::string& path, std::string_view bytes, std::string& reason) {
  return replaceFileWith(
      path,
      [bytes](std::ostream& out) {
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return true;
      },
      reason);
}

void removeStaleTemporaries(const std::string& path) {
  std::string reason;
  const std::string resolved = resolvedTarget(path, reason);
  if (resolved.empty()) return;
  const fs::path target = resolved;
  const std::string stem = temporaryStem(target);
  // readdir, not a directory_iterator: that one ends the process when it
  // cannot allocate, error code or not.
  const fs::path folder = folderOf(target);
  DIR* d = ::opendir(folder.c_str());
  if (!d) return;
  std::vector<std::string> stale;
  try {
    while (const dirent* e = ::readdir(d)) {
      const long owner = temporaryOwner(e->d_name, stem);
      if (owner == 0 || owner == static_cast<long>(::getpid())) continue;
      // Only when its process has ended: a save that runs now keeps its file.
      if (::kill(static_cast<pid_t>(owner), 0) == 0 || errno != ESRCH) continue;
      stale.push_back((folder / e->d_name).string());
    }
  } catch (...) {
    ::closedir(d);
    throw;
  }
  ::closedir(d);
  for (const std::string& path : stale) ::unlink(path.c_str());
}

bool replaceFileWith(const std::string& path, const std::function<bool(std::ostream&)>& write,
                     std::string& reason) {
  if (path.empty()) {
    reason = "no file name was given";
    return false;
  }
  const std::string resolved = resolvedTarget(path, reason);
  if (resolved.empty()) return false;
  const fs::path target = resolved;
  struct stat st {};
  const bool exists = ::stat(target.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) {
    reason = "it is a folder, not a file";
    return false;
  }
  // A device or a pipe is never replaced by a file of the same name.
  if (exists && !S_ISREG(st.st_mode)) {
    reason = "it is not a regular file";
    return false;
  }
  removeStaleTemporaries(target.string());
  if (exists && st.st_nlink > 1) return writeInPlace(target, write, reason);

  std::string tempPath;
  Descriptor out{createTemporary(target, tempPath)};
  if (out.fd < 0) {
    reason = errno == ENOENT ? "the folder does not exist" : errnoText(errno);
    return false;
  }
  TemporaryFile temp{tempPath};
  auto fail = [&](int error) {
    reason = errnoText(error);
    return false;
  };
  // The new file keeps the old one's owner where the system allows it (a
  // user may give a file only to a group of their own; failing that it
  // stays the saver's), then its permissions, which a change of owner may
  // have cleared.
  if (exists && (st.st_uid != ::geteuid() || st.st_gid != ::getegid())) {
    if (::fchown(out.fd, st.st_uid, st.st_gid) != 0) (void)::fchown(out.fd, static_cast<uid_t>(-1), st.st_gid);
  }
  if (exists && ::fchmod(out.fd, st.st_mode & 07777) != 0) return fail(errno);
  {
    DescriptorBuffer buffer(out.fd);
    std::ostream stream(&buffer);
    const bool made = write(stream);
    stream.flush();
    if (buffer.error() != 0) return fail(buffer.error());
    if (!made || !stream) {
      reason = "the contents could not be made";
      return false;
    }
  }
  if (::fsync(out.fd) != 0) return fail(errno);
  if (::close(out.release()) != 0) return fail(errno);
  if (::rename(tempPath.c_str(), target.c_str()) != 0) return fail(errno);
  temp.keep();
  syncFolder(target);
  return true;
}

bool readWholeFile(const std::string& path, std::size_t maxBytes, std::string& bytes, std::string& reason) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    reason = errno == ENOENT ? "the file does not exist" : errnoText(errno);
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    reason = "it is a folder, not a file";
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    reason = "it is not a regular file";
    return false;
  }
  Descriptor in{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (in.fd < 0) {
    reason = errnoText(errno);
    return false;
  }
  std::string data;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(in.fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      reason = errnoText(errno);
      return false;
    }
    if (n == 0) break;
    if (data.size() + static_cast<size_t>(n) > maxBytes) {
      reason = "the file is larger than " + sizeText(maxBytes);
      return false;
    }
    data.append(buffer, static_cast<size_t>(n));
  }
  bytes = std::move(data);
  return true;
}

}  // namespace cragwend
