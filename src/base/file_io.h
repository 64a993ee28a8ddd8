// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-file reading and writing for project and results files, with the
// reason of a failure kept as text for the user.
#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

namespace cragwend {

// Replaces the contents of the regular file at path (or creates it) with
// bytes. The bytes go to a temporary file in the same folder, which is
// flushed to disk and then renamed over path, so that path holds either its
// old contents or all of the new ones, never a part. An existing file keeps
// its permissions and, where the system allows, its owner and group. A
// symbolic link is followed to the file it names (a dangling one creates
// that file). A file with other hard links is written in place instead,
// after a backup beside it that is read back first; it is put back from the
// backup when the new contents cannot be written, or refused, saying why,
// when no backup can be made. The temporary name fits the folder's limit for
// names however long the file's own is. False, with the reason, on any
// failure; the temporary file is then removed. Temporary files of path that
// a killed save left behind are removed first.
bool replaceFile(const std::string& path, std::string_view bytes, std::string& reason);

// The same safe replacement, for contents too large to hold in memory at
// once: write puts them into a buffered stream over the temporary file and
// returns false when it cannot make them (the reason is then "the contents
// could not be made"). A failed write to disk, a false from write or an
// exception out of it leaves path as it was and removes the temporary file;
// an exception is passed on.
bool replaceFileWith(const std::string& path, const std::function<bool(std::ostream&)>& write,
                     std::string& reason);

// Removes the temporary files that saves of path left behind when their
// process was killed (those whose process no longer runs).
void removeStaleTemporaries(const std::string& path);

// Reads the whole regular file at path. False, with the reason, when it does
// not exist, is a folder or a device, cannot be read or is larger than
// maxBytes.
bool readWholeFile(const std::string& path, std::size_t maxBytes, std::string& bytes, std::string& reason);

}  // namespace cragwend
