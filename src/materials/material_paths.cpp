// SPDX-License-Identifier: GPL-3.0-or-later
// Library places; see material_paths.h.
#include "materials/material_paths.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace cragwend {

namespace fs = std::filesystem;

namespace {

// Builds candidate paths from the program's folder and the environment, then loads both libraries
// into one MaterialLibraries. The built-in library is the first candidate that exists on disk,
// while the user's path is only put together, so it may name a file still to be created. An empty
// path means there is no place for that library, and the loader passes over it without an error.
constexpr const char* kLibraryName = "cragwend/materials.json";

// An environment variable's value when it is an absolute path (the XDG
// rule: relative ones are ignored).
std::string absoluteFromEnvironment(const char* name) {
  const char* v = std::getenv(name);
  if (!v || v[0] != '/') return {};
  return v;
}

std::vector<std::string> systemDataFolders() {
  const char* v = std::getenv("XDG_DATA_DIRS");
  const std::string list = v && *v ? v : "/usr/local/share:/usr/share";
  std::vector<std::string> out;
  size_t start = 0;
  // For "/a::/b" the pieces are "/a", an empty one that is dropped, and "/b"; after the last piece
  // start is size() + 1, which ends the loop.
  while (start <= list.size()) {
    size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    const std::string dir = list.substr(start, end - start);
    if (!dir.empty() && dir[0] == '/') out.push_back(dir);
    start = end + 1;
  }
  return out;
}

bool isFile(const fs::path& p) {
  // The error_code form returns false for a place that cannot be examined instead of throwing, so
  // the search goes on.
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

}  // namespace

std::string programFolder() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

std::string builtinMaterialsPath(const std::string& programDir) {
  std::vector<fs::path> places;
  if (!programDir.empty()) places.push_back(fs::path(programDir) / ".." / "share" / kLibraryName);
  for (const std::string& dir : systemDataFolders()) places.push_back(fs::path(dir) / kLibraryName);
#ifdef CRAGWEND_SHARE_DIR
  places.push_back(fs::path(CRAGWEND_SHARE_DIR) / "materials.json");
#endif
  // The order of places decides which copy wins. Normalizing works on the text alone:
  // "/opt/x/bin/../share" becomes "/opt/x/share", without following links.
  for (const fs::path& p : places)
    if (isFile(p)) return p.lexically_normal().string();
  return {};
}

std::string userMaterialsPath() {
  std::string base = absoluteFromEnvironment("XDG_DATA_HOME");
  if (base.empty()) {
    const std::string home = absoluteFromEnvironment("HOME");
    if (home.empty()) return {};
    base = home + "/.local/share";
  }
  return (fs::path(base) / kLibraryName).string();
}

bool loadMaterialLibraries(MaterialLibraries& out, std::string& error, const std::string& programDir) {
  out = MaterialLibraries{};
  std::string problems;
  const std::string builtin = builtinMaterialsPath(programDir);
  std::string e;
  if (!builtin.empty() && !loadMaterialLibrary(builtin, false, out.builtin, e)) problems = e;
  const std::string user = userMaterialsPath();
  // Tried even when the built-in library failed, so one bad file does not hide the other; two
  // reasons are joined by "; ".
  if (!user.empty() && !loadMaterialLibrary(user, true, out.user, e)) problems += (problems.empty() ? "" : "; ") + e;
  error = problems;
  return problems.empty();
}

}  // namespace cragwend
