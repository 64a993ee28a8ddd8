// SPDX-License-Identifier: GPL-3.0-or-later
// Material libraries; see material_library.h.
#include "materials/material_library.h"

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "base/file_io.h"

namespace cragwend {

namespace {

using Json = nlohmann::ordered_json;

// Reads, checks, writes and edits material libraries kept as JSON. Reading descends from the file
// header to the entries and their members; the helpers throw Bad at the first problem, and
// readMaterialLibraryText turns it into a returned message. materialProblem holds the rules for
// one entry and is applied on loading, adding and replacing alike, while the uniqueness of names
// is checked separately at those three places. Results are handed over only after the checks have
// passed, so a failed call leaves the caller's library unchanged.
constexpr const char* kFormat = "cragwend materials";

// Carries a complete message, with the place in the file already in it, so the catch can return it
// unaltered.
struct Bad {
  std::string text;
};

// Counts from one for the reader: index 0 is reported as "materials(1)".
std::string at(size_t i) { return "materials(" + std::to_string(i + 1) + ")"; }

// A number in quotes is refused, not converted.
double finiteNumber(const Json& v, const std::string& where) {
  if (!v.is_number()) throw Bad{where + ": not a number"};
  const double d = v.get<double>();
  if (!std::isfinite(d)) throw Bad{where + ": not a finite number"};
  return d;
}

// A missing member reads as an empty text, but one that is present with another type, null
// included, is an error.
std::string text(const Json& j, const char* key, const std::string& where) {
  if (!j.contains(key)) return {};
  if (!j.at(key).is_string()) throw Bad{where + "." + key + ": not a text"};
  return j.at(key).get<std::string>();
}

MaterialSource readSource(const Json& j, const std::string& where) {
  if (!j.is_object()) throw Bad{where + ": not an object"};
  // Unknown members are refused because they would have no place in MaterialSource: a misspelt
  // "citaton" would otherwise be dropped and lost at the next save.
  for (const auto& [key, value] : j.items())
    if (key != "citation" && key != "site" && key != "blocks" && key != "fit" && key != "date")
      throw Bad{where + "." + key + ": unknown member; a source has citation, site, blocks, fit and date"};
  MaterialSource s;
  s.citation = text(j, "citation", where);
  s.site = text(j, "site", where);
  s.fit = text(j, "fit", where);
  s.date = text(j, "date", where);
  if (j.contains("blocks")) {
    const Json& b = j.at("blocks");
    // The limits are tested as long long before the value is narrowed to int. A count written as
    // 12.0 is a floating-point number in JSON and is refused.
    if (!b.is_number_integer() || b.get<long long>() < 0 || b.get<long long>() > 1000000000)
      throw Bad{where + ".blocks: a whole number of blocks"};
    s.blocks = b.get<int>();
  }
  return s;
}

// Checks the shape alone: known names, two finite numbers. Whether the ends are in order and
// within bounds is left to materialProblem, which readMaterial calls once the entry is complete.
void readRanges(const Json& j, Material& m, const std::string& where) {
  if (!j.is_object()) throw Bad{where + ": not an object"};
  for (const auto& [key, value] : j.items()) {
    const auto c = coefficientFromName(key);
    if (!c) throw Bad{where + "." + key + ": not a coefficient; the coefficients are " + coefficientNames()};
    if (!value.is_array() || value.size() != 2) throw Bad{where + "." + key + ": a range is [min, max]"};
    CoefficientRange r{finiteNumber(value[0], where + "." + key), finiteNumber(value[1], where + "." + key)};
    m.ranges[static_cast<size_t>(index(*c))] = r;
  }
}

// The name is required; the other members may come in any order, and coefficients not mentioned
// stay without a value. A key is tried as a coefficient after the fixed members, so a new fixed
// member needs its own branch before the final error.
Material readMaterial(const Json& j, const std::string& where) {
  if (!j.is_object()) throw Bad{where + ": not an object"};
  Material m;
  if (!j.contains("name") || !j.at("name").is_string()) throw Bad{where + ": name is missing"};
  m.name = j.at("name").get<std::string>();
  for (const auto& [key, value] : j.items()) {
    if (key == "name") continue;
    if (key == "ranges") {
      readRanges(value, m, where + ".ranges");
    } else if (key == "source") {
      m.source = readSource(value, where + ".source");
    } else if (key == "note") {
      m.note = text(j, "note", where);
    } else if (const auto c = coefficientFromName(key)) {
      m.values[static_cast<size_t>(index(*c))] = finiteNumber(value, where + "." + key);
    } else {
      throw Bad{where + "." + key + ": unknown member; an entry has name, " + coefficientNames() +
                ", ranges, source and note"};
    }
  }
  if (const std::string problem = materialProblem(m); !problem.empty()) throw Bad{where + ": " + problem};
  return m;
}

// The exception lets an entry keep its own name while it is edited: changing "Scree" to "Scree" is
// fine, changing it to an existing "Talus" is not.
bool nameTaken(const MaterialLibrary& lib, const std::string& name, const std::string& except) {
  const Material* m = lib.find(name);
  return m && m->name != except;
}

}  // namespace

// The pointer leads into the materials vector, so adding or removing an entry can invalidate it.
const Material* MaterialLibrary::find(std::string_view name) const {
  for (const Material& m : materials)
    if (m.name == name) return &m;
  return nullptr;
}

// The user's library is asked first, so its entry hides a built-in one of the same name.
const Material* MaterialLibraries::find(std::string_view name) const {
  if (const Material* m = user.find(name)) return m;
  return builtin.find(name);
}

// Returns the first problem found, or an empty text when the material can be kept.
std::string materialProblem(const Material& m) {
  if (m.name.find_first_not_of(" \t") == std::string::npos) return "the name is empty";
  // The test above has ruled out an empty name, which front() and back() require. A tab at either
  // end is caught by the loop below.
  if (m.name.front() == ' ' || m.name.back() == ' ') return "the name \"" + m.name + "\" starts or ends with a blank";
  // Read as unsigned char, because the bytes of non-ASCII UTF-8 letters could be negative as plain
  // char and would then pass for control characters.
  for (unsigned char ch : m.name)
    if (ch < 0x20 || ch == 0x7f) return "the name \"" + m.name + "\" holds a line break or a control character";
  for (Coefficient c : kAllCoefficients) {
    const CoefficientBounds b = coefficientBounds(c);
    const std::string bounds = " (from " + std::to_string(static_cast<int>(b.lo)) + " to " +
                               std::to_string(static_cast<int>(b.hi)) + ")";
    // Written as a negated "inside" test so that NaN, which fails both comparisons, is refused as
    // well.
    if (const auto v = m.value(c); v && !(*v >= b.lo && *v <= b.hi))
      return std::string(coefficientName(c)) + " lies outside what the editors accept" + bounds;
    if (const auto r = m.range(c)) {
      if (!(r->min >= b.lo && r->max <= b.hi))
        return std::string("the range of ") + coefficientName(c) + " lies outside what the editors accept" + bounds;
      // Completes the test above, which looks at one side of each end: 1.2 to 0.5 passes there for
      // bounds 0 to 1 and fails here. Equal ends are refused too.
      if (!(r->min < r->max)) return std::string("the range of ") + coefficientName(c) + ": min must be below max";
    }
  }
  return {};
}

std::string writeMaterialLibraryText(const MaterialLibrary& lib) {
  Json j;
  j["format"] = kFormat;
  j["version"] = kMaterialLibraryVersion;
  Json list = Json::array();
  for (const Material& m : lib.materials) {
    Json o;
    o["name"] = m.name;
    // Tests whether a value is given, not whether it is nonzero, so a coefficient of 0 is written.
    // One without a value leaves no member and reads back as not given.
    for (Coefficient c : kAllCoefficients)
      if (const auto v = m.value(c)) o[coefficientName(c)] = *v;
    Json ranges = Json::object();
    for (Coefficient c : kAllCoefficients)
      if (const auto r = m.range(c)) ranges[coefficientName(c)] = Json::array({r->min, r->max});
    if (!ranges.empty()) o["ranges"] = ranges;
    Json source = Json::object();
    const MaterialSource& s = m.source;
    if (!s.citation.empty()) source["citation"] = s.citation;
    if (!s.site.empty()) source["site"] = s.site;
    // A count of 0 is left out, and reading restores it from the default.
    if (s.blocks > 0) source["blocks"] = s.blocks;
    if (!s.fit.empty()) source["fit"] = s.fit;
    if (!s.date.empty()) source["date"] = s.date;
    if (!source.empty()) o["source"] = source;
    if (!m.note.empty()) o["note"] = m.note;
    list.push_back(o);
  }
  j["materials"] = list;
  return j.dump(2) + "\n";
}

std::string readMaterialLibraryText(std::string_view text, MaterialLibrary& out) {
  // The last argument turns exceptions off: broken JSON comes back as a discarded value, tested
  // next.
  const Json j = Json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) return "the material library is not valid JSON";
  // The format is tested before the version, so that some other JSON file is reported as not a
  // library rather than as one of a wrong version.
  if (!j.contains("format") || j.at("format") != kFormat) return "the file is not a Cragwend material library";
  if (!j.contains("version") || !j.at("version").is_number_integer()) return "the material library has no version";
  // The version must match exactly; older and newer files are both refused.
  if (j.at("version").get<long long>() != kMaterialLibraryVersion)
    return "the material library is of version " + j.at("version").dump() + "; this program reads version " +
           std::to_string(kMaterialLibraryVersion);
  if (!j.contains("materials") || !j.at("materials").is_array()) return "materials: not a list";
  MaterialLibrary lib;
  try {
    const Json& list = j.at("materials");
    for (size_t i = 0; i < list.size(); ++i) {
      Material m = readMaterial(list[i], at(i));
      // The position k in lib is also the position in the file, since entries are appended in
      // order and a bad one ends the reading. at(k) therefore names the earlier holder of the
      // name.
      for (size_t k = 0; k < lib.materials.size(); ++k)
        if (lib.materials[k].name == m.name)
          throw Bad{at(i) + ": the name \"" + m.name + "\" is taken by " + at(k)};
      lib.materials.push_back(std::move(m));
    }
  } catch (const Bad& b) {
    return b.text;
  }
  out = std::move(lib);
  return {};
}

bool loadMaterialLibrary(const std::string& path, bool missingIsEmpty, MaterialLibrary& out, std::string& error) {
  std::error_code ec;
  // A lookup that itself fails sets ec and does not count as a missing file; it goes on to the
  // read, so that an unreachable library is not taken for an empty one.
  if (missingIsEmpty && !std::filesystem::exists(path, ec) && !ec) {
    out = MaterialLibrary{};
    return true;
  }
  std::string bytes;
  if (!readWholeFile(path, kMaxMaterialLibraryBytes, bytes, error)) {
    error = path + ": " + error;
    return false;
  }
  // An empty result also clears any older message in error.
  error = readMaterialLibraryText(bytes, out);
  if (!error.empty()) error = path + ": " + error;
  return error.empty();
}

bool saveMaterialLibrary(const std::string& path, const MaterialLibrary& lib, std::string& error) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code ec;
  // A bare file name has no parent folder, so there is nothing to create. A folder that exists
  // already is no error.
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  if (ec) {
    error = "Cannot create the folder " + folder.string() + ": " + ec.message();
    return false;
  }
  std::string reason;
  if (replaceFile(path, writeMaterialLibraryText(lib), reason)) return true;
  error = "The material library could not be saved: " + path + ": " + reason;
  return false;
}

// Here name is the entry's present name and m may carry a new one. The checks come before the
// search, and the new entry takes the old one's position in the list. Names in taken are refused
// even when the name does not change; null skips that test.
bool replaceMaterial(MaterialLibrary& lib, const std::string& name, const Material& m, const MaterialLibrary* taken,
                     std::string& error) {
  if (const std::string problem = materialProblem(m); !problem.empty()) {
    error = problem;
    return false;
  }
  if (nameTaken(lib, m.name, name) || (taken && taken->find(m.name))) {
    error = "there is a material \"" + m.name + "\" already; choose another name";
    return false;
  }
  for (Material& old : lib.materials)
    if (old.name == name) {
      old = m;
      return true;
    }
  error = "there is no material \"" + name + "\" in the library";
  return false;
}

// Unlike replaceMaterial, no name is excepted, so one already in lib is always refused. The entry
// goes to the end of the list.
bool addMaterial(MaterialLibrary& lib, const Material& m, const MaterialLibrary* taken, std::string& error) {
  if (const std::string problem = materialProblem(m); !problem.empty()) {
    error = problem;
    return false;
  }
  if (lib.find(m.name) || (taken && taken->find(m.name))) {
    error = "there is a material \"" + m.name + "\" already; choose another name";
    return false;
  }
  lib.materials.push_back(m);
  return true;
}

// False means that no entry had the name and nothing changed.
bool removeMaterial(MaterialLibrary& lib, const std::string& name) {
  return std::erase_if(lib.materials, [&](const Material& m) { return m.name == name; }) > 0;
}

}  // namespace cragwend
