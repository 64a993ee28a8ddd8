// SPDX-License-Identifier: GPL-3.0-or-later
// Libraries of materials: the built-in one installed with the program
// (read-only, published figures with their citations) and the user's own,
// which Options > Materials... edits and calibrations add to.
//
// A library file is JSON: {"format": "cragwend materials", "version": 1,
// "materials": [{"name": ..., "en": 0.65, "en_dev": 0.065, ...,
// "ranges": {"en": [0.585, 0.715], ...}, "source": {"citation": ...},
// "note": ...}]}; docs/materials.md describes every member. A file is read
// all or nothing, and every entry is checked as the editor checks it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "materials/material.h"

namespace cragwend {

inline constexpr int kMaterialLibraryVersion = 1;
// A library is a few kilobytes; anything much larger is not one.
inline constexpr std::size_t kMaxMaterialLibraryBytes = 4u << 20;

struct MaterialLibrary {
  std::vector<Material> materials;
  // The entry of that name, or null.
  const Material* find(std::string_view name) const;
};

// What is wrong with an entry, empty when it can be kept: a name (not
// blank, no line breaks), values and ranges inside what the editors accept
// (materials/coefficients.h), each range's min below its max.
std::string materialProblem(const Material& m);

// The JSON text of a library, members in a fixed order.
std::string writeMaterialLibraryText(const MaterialLibrary& lib);
// Parses text into out, all or nothing; empty when it could be read, else
// what is wrong ("materials(3).en: not a number").
std::string readMaterialLibraryText(std::string_view text, MaterialLibrary& out);

// Reads the library at path; a missing file is an empty library when
// missingIsEmpty, else refused. False with the reason (naming the file).
bool loadMaterialLibrary(const std::string& path, bool missingIsEmpty, MaterialLibrary& out, std::string& error);
// Writes the library to path, making its folder when missing; the old file
// is replaced only once the new one is complete.
bool saveMaterialLibrary(const std::string& path, const MaterialLibrary& lib, std::string& error);

// Edits of a library, refused (with the reason, the library unchanged) for
// an entry with a problem or a name that is taken; taken also lists names
// that another library holds (the built-in one), which an entry may not
// take either.
bool addMaterial(MaterialLibrary& lib, const Material& m, const MaterialLibrary* taken, std::string& error);
bool replaceMaterial(MaterialLibrary& lib, const std::string& name, const Material& m, const MaterialLibrary* taken,
                     std::string& error);
bool removeMaterial(MaterialLibrary& lib, const std::string& name);

// The built-in and the user's library together; a name is looked up in the
// user's first.
struct MaterialLibraries {
  MaterialLibrary builtin, user;
  const Material* find(std::string_view name) const;
  bool isBuiltin(std::string_view name) const { return user.find(name) == nullptr && builtin.find(name) != nullptr; }
};

}  // namespace cragwend
