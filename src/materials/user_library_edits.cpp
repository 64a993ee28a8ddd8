// SPDX-License-Identifier: GPL-3.0-or-later
// Edits of the user's library; see user_library_edits.h.
#include "materials/user_library_edits.h"

namespace cragwend {

namespace {

// Writes next to path and, once it is there, makes it the user's library.
std::string commit(MaterialLibraries& libs, MaterialLibrary next, const std::string& path) {
  // Checked before saving, so an edit without a place to be stored is refused and the library in
  // memory stays as it was.
  if (path.empty()) return "the user's material library has no place: neither XDG_DATA_HOME nor HOME is set";
  std::string error;
  if (!saveMaterialLibrary(path, next, error)) return error;
  // Replaces every entry of the user's library; pointers to entries taken before the edit must not
  // be used afterwards.
  libs.user = std::move(next);
  return {};
}

}  // namespace

std::string addUserMaterial(MaterialLibraries& libs, const MaterialTexts& t, const std::string& path) {
  Material m;
  if (std::string e = materialFromTexts(t, m); !e.empty()) return e;
  // The edit is made on a copy, so a refusal at a later step can simply return.
  MaterialLibrary next = libs.user;
  std::string error;
  if (!addMaterial(next, m, &libs.builtin, error)) return error;
  return commit(libs, std::move(next), path);
}

std::string changeUserMaterial(MaterialLibraries& libs, const std::string& name, const MaterialTexts& t,
                               const std::string& path) {
  Material m;
  if (std::string e = materialFromTexts(t, m); !e.empty()) return e;
  MaterialLibrary next = libs.user;
  std::string error;
  // name finds the old entry while m carries the name from the form, so the two may differ when an
  // entry is renamed.
  if (!replaceMaterial(next, name, m, &libs.builtin, error)) return error;
  return commit(libs, std::move(next), path);
}

std::string removeUserMaterial(MaterialLibraries& libs, const std::string& name, const std::string& path) {
  MaterialLibrary next = libs.user;
  // Only the user's entries are searched, so a built-in name is refused here.
  if (!removeMaterial(next, name)) return "there is no material \"" + name + "\" in your library";
  return commit(libs, std::move(next), path);
}

}  // namespace cragwend
