// Whole-file reading and writing; see file_io.h. POSIX calls, so that every
// failure has its errno and a flush to disk can be asked for.
#include "base/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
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

// The file a save really writes: the target of a symbolic link, so that the
// link stays a link.
std::string resolvedTarget(const std::string& path) {
  std::error_code ec;
  if (!fs::is_symlink(fs::symlink_status(path, ec))) return path;
  const fs::path target = fs::weakly_canonical(path, ec);
  return ec ? path : target.string();
}

// Creates a new, empty temporary file beside target; -1 with errno set when
// the folder does not allow it.
int createTemporary(const fs::path& target, std::string& tempPath) {
  static std::atomic<unsigned> counter{0};
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, ".tmp-%ld-%u", static_cast<long>(::getpid()), counter++);
    tempPath = (folder / ("." + target.filename().string() + suffix)).string();
    const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

void syncFolder(const fs::path& target) {
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
// that fails; the stream then goes bad and writes nothing more.
class DescriptorBuffer : public std::streambuf {
 public:
  explicit DescriptorBuffer(int fd) : fd_(fd), buffer_(kSize) { setp(buffer_.data(), buffer_.data() + kSize); }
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
    if (!drain() || !writeAll(fd_, std::string_view(s, static_cast<size_t>(n)), error_)) return 0;
    return n;
  }

  int sync() override { return drain() ? 0 : -1; }

 private:
  static constexpr std::size_t kSize = 1 << 18;

  bool drain() {
    if (error_ != 0) return false;
    const std::string_view pending(pbase(), static_cast<size_t>(pptr() - pbase()));
    setp(buffer_.data(), buffer_.data() + kSize);
    return writeAll(fd_, pending, error_);
  }

  int fd_;
  int error_ = 0;
  std::vector<char> buffer_;
};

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

bool replaceFileWith(const std::string& path, const std::function<bool(std::ostream&)>& write,
                     std::string& reason) {
  if (path.empty()) {
    reason = "no file name was given";
    return false;
  }
  const fs::path target = resolvedTarget(path);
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
      reason = "the file is too large to be a project file";
      return false;
    }
    data.append(buffer, static_cast<size_t>(n));
  }
  bytes = std::move(data);
  return true;
}

}  // namespace cragwend
