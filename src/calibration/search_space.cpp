// SPDX-License-Identifier: GPL-3.0-or-later
// SPACE.json; see search_space.h.
#include "calibration/search_space.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "base/number_text.h"
#include "materials/material_library.h"
#include "model/rock_body.h"
#include "model/run_state.h"
#include "model/rock_shapes.h"

namespace cragwend {

namespace {

using Json = nlohmann::ordered_json;

// The message of the first problem found. Helpers throw it from any depth, and readSearchSpace
// catches it and returns the text.
struct Bad {
  std::string text;
};

// Messages count entries from 1, so index 0 of the parameters appears as parameters(1).
std::string item(const char* list, size_t i) { return std::string(list) + "(" + std::to_string(i + 1) + ")"; }

// Stops at a misspelt member, which would otherwise be ignored without a word. The callers check
// first that j is an object.
void onlyMembers(const Json& j, std::initializer_list<const char*> known, const std::string& where) {
  for (const auto& member : j.items()) {
    const std::string& key = member.key();
    if (std::find_if(known.begin(), known.end(), [&](const char* k) { return key == k; }) == known.end()) {
      std::string list;
      for (const char* k : known) list += (list.empty() ? "" : ", ") + std::string(k);
      throw Bad{where + "." + key + ": unknown member; the members are " + list};
    }
  }
}

// A number written in quotes is refused, not converted. The where text is the path of the member,
// put in front of the message.
double finite(const Json& j, const std::string& where) {
  if (!j.is_number()) throw Bad{where + ": not a number"};
  const double v = j.get<double>();
  if (!std::isfinite(v)) throw Bad{where + ": not a finite number"};
  return v;
}

// Drops blanks, underscores and hyphens and lowers the case, so spellings that differ only in
// these compare equal. The cast to unsigned char is needed because tolower is undefined for
// negative values other than EOF.
std::string lowered(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != ' ' && c != '_' && c != '-') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Reads the target first, then the coefficient, the range and the name. The order matters: the
// range is held against the coefficient's bounds, and a default name is built from the target and
// the coefficient. A material's range may stay empty here, for rangesFromLibrary to fill.
SpaceParameter readParameter(const Json& j, const std::string& where) {
  if (!j.is_object()) throw Bad{where + ": not an object"};
  onlyMembers(j, {"material", "segments", "coefficient", "min", "max", "name"}, where);
  SpaceParameter p;
  const bool byMaterial = j.contains("material"), bySegments = j.contains("segments");
  // Equal flags mean that both or neither were given.
  if (byMaterial == bySegments) throw Bad{where + ": give either material or segments"};
  if (byMaterial) {
    if (!j.at("material").is_string() || j.at("material").get<std::string>().empty())
      throw Bad{where + ".material: a material name"};
    p.material = j.at("material").get<std::string>();
  } else {
    const Json& s = j.at("segments");
    if (!s.is_array() || s.empty()) throw Bad{where + ".segments: a list of region numbers"};
    for (const Json& k : s) {
      // The limits are tested on the long long value before it is taken as an int, so a huge
      // number cannot be narrowed into a valid region.
      if (!k.is_number_integer() || k.get<long long>() < 1 || k.get<long long>() > 49)
        throw Bad{where + ".segments: " + k.dump() + " is not a region number from 1 to 49"};
      const int n = k.get<int>();
      if (std::find(p.segments.begin(), p.segments.end(), n) != p.segments.end())
        throw Bad{where + ".segments: region " + std::to_string(n) + " is listed twice"};
      p.segments.push_back(n);
    }
  }
  if (!j.contains("coefficient") || !j.at("coefficient").is_string())
    throw Bad{where + ": coefficient is missing (one of " + coefficientNames() + ")"};
  const std::string c = j.at("coefficient").get<std::string>();
  const auto coefficient = coefficientFromName(c);
  if (!coefficient) throw Bad{where + ".coefficient: \"" + c + "\" is not a coefficient; give one of " + coefficientNames()};
  p.coefficient = *coefficient;
  if (j.contains("min") != j.contains("max")) throw Bad{where + ": give both min and max, or neither"};
  if (j.contains("min")) {
    p.min = finite(j.at("min"), where + ".min");
    p.max = finite(j.at("max"), where + ".max");
    const CoefficientBounds b = coefficientBounds(p.coefficient);
    // The ends may equal the coefficient's bounds. Equal min and max are refused just below, as
    // nothing would vary.
    if (*p.min < b.lo || *p.max > b.hi)
      throw Bad{where + ": " + c + " may lie from " + generalText(b.lo) + " to " + generalText(b.hi) +
                ", not from " + generalText(*p.min) + " to " + generalText(*p.max)};
    if (!(*p.min < *p.max)) throw Bad{where + ": min must be below max"};
  } else if (!byMaterial) {
    throw Bad{where + ": min and max are missing (only a material's range can come from the library)"};
  }
  if (j.contains("name")) {
    if (!j.at("name").is_string() || j.at("name").get<std::string>().empty()) throw Bad{where + ".name: a text"};
    p.name = j.at("name").get<std::string>();
  } else if (byMaterial) {
    p.name = p.material + "." + c;
  } else {
    // Regions 3 and 7 give "segments_3_7." followed by the coefficient as spelled in the file. The
    // listed order is kept, so 7 and 3 give another name.
    p.name = "segments";
    for (int s : p.segments) p.name += "_" + std::to_string(s);
    p.name += "." + c;
  }
  return p;
}

// Index 0 is a placeholder, so that 1 to 4 stand for a, b, c and h, the numbering readShape uses
// too. Each part starts with a blank, which sets it off from the shape name before it.
std::string dimensionsLabel(const RockPopulation& r) {
  const std::array<bool, 5> shown = shapeDimensions(r.rocktype);
  const double dims[5] = {0, r.a, r.b, r.c, r.h};
  const char* names[5] = {"", "a", "b", "c", "h"};
  std::string out;
  for (int d = 1; d <= 4; ++d)
    if (shown[static_cast<size_t>(d)]) out += std::string(" ") + names[d] + "=" + generalText(dims[d]);
  return out;
}

// Fills the rock from either a polygon or a named shape with its dimensions. Both ways end in
// populationBody, which serves here as the last check of the geometry; the body it builds is
// dropped.
CandidateShape readShape(const Json& j, const std::string& where) {
  if (!j.is_object()) throw Bad{where + ": not an object"};
  CandidateShape s;
  RockPopulation& r = s.shape;
  if (j.contains("polygon") == j.contains("shape")) throw Bad{where + ": give either shape (with size) or polygon"};
  if (j.contains("polygon")) {
    onlyMembers(j, {"polygon"}, where);
    const Json& pts = j.at("polygon");
    if (!pts.is_array() || pts.size() < 3 || pts.size() > 29)
      throw Bad{where + ".polygon: 3 to 29 points [x, y] (m)"};
    for (size_t i = 0; i < pts.size(); ++i) {
      const std::string at = where + ".polygon(" + std::to_string(i + 1) + ")";
      if (!pts[i].is_array() || pts[i].size() != 2) throw Bad{at + ": a point is [x, y]"};
      r.polygon.push_back({finite(pts[i][0], at), finite(pts[i][1], at)});
    }
    // The rock's outline runs counter-clockwise; one given the other way round is turned.
    double area2 = 0;
    // The sum is twice the signed area, negative for a clockwise outline. The points (0,0), (0,1),
    // (1,0) give 0 - 1 + 0 = -1 and are reversed.
    for (size_t i = 0; i < r.polygon.size(); ++i) {
      const SourcePoint &p = r.polygon[i], &q = r.polygon[(i + 1) % r.polygon.size()];
      area2 += p.x * q.y - q.x * p.y;
    }
    if (area2 < 0) std::reverse(r.polygon.begin(), r.polygon.end());
    // Drawn polygons get 14, next to the 1 to 13 that shapeNumber can return for a name.
    r.rocktype = 14;
    s.label = "polygon of " + std::to_string(r.polygon.size()) + " points";
  } else {
    onlyMembers(j, {"shape", "size"}, where);
    if (!j.at("shape").is_string()) throw Bad{where + ".shape: a shape name"};
    const std::string name = j.at("shape").get<std::string>();
    r.rocktype = shapeNumber(name);
    if (r.rocktype == 0) {
      std::string list;
      for (int i = 1; i <= 13; ++i) list += (i > 1 ? ", " : "") + std::string(kShapeNames[i]);
      throw Bad{where + ".shape: \"" + name + "\" is not a shape of the rock shape window (" + list +
                "); give a polygon for a drawn rock"};
    }
    const std::array<bool, 5> shown = shapeDimensions(r.rocktype);
    double* dims[5] = {nullptr, &r.a, &r.b, &r.c, &r.h};
    const char* names[5] = {"", "a", "b", "c", "h"};
    // The check after the loop takes 0 as not given, so a value left from the defaults would hide
    // a missing dimension.
    r.a = r.b = r.c = r.h = 0;
    // An absent size is read as an empty object, so the check after the loop can name the
    // dimension that is missing.
    const Json size = j.contains("size") ? j.at("size") : Json::object();
    if (!size.is_object()) throw Bad{where + ".size: an object of dimensions, as {\"b\": 0.5}"};
    for (const auto& [key, value] : size.items()) {
      int d = 1;
      while (d <= 4 && key != names[d]) ++d;
      // For a key that is none of the four names d ends at 5. Testing d first keeps shown from
      // being read past its end.
      if (d > 4 || !shown[static_cast<size_t>(d)]) {
        std::string list;
        for (int k = 1; k <= 4; ++k)
          if (shown[static_cast<size_t>(k)]) list += (list.empty() ? "" : ", ") + std::string(names[k]);
        throw Bad{where + ".size." + key + ": a " + kShapeNames[r.rocktype] + " takes " + list};
      }
      *dims[d] = finite(value, where + ".size." + key);
      if (!(*dims[d] > 0)) throw Bad{where + ".size." + key + ": a dimension above 0 (m)"};
    }
    for (int d = 1; d <= 4; ++d)
      if (shown[static_cast<size_t>(d)] && !(*dims[d] > 0))
        throw Bad{where + ".size: " + names[d] + " is missing (m)"};
    s.label = std::string(kShapeNames[r.rocktype]) + dimensionsLabel(r);
  }
  RockBody body;
  if (!populationBody(r, body)) throw Bad{where + ": the shape has no area or too many points"};
  return s;
}

}  // namespace

// Two names are matched ahead of the table, whatever the table calls shapes 6 and 13. The result 0
// means no match, which readShape turns into a message listing the names.
int shapeNumber(std::string_view name) {
  const std::string n = lowered(name);
  if (n == "parallelogram") return 6;
  if (n == "octagon") return 13;
  for (int i = 1; i <= 13; ++i)
    if (n == lowered(kShapeNames[i])) return i;
  return 0;
}

// Reads into a local space that is moved to out after the last check, so a refused text leaves out
// as it was.
std::string readSearchSpace(std::string_view text, SearchSpace& out) {
  // The last argument turns exceptions off: bad syntax gives a discarded value, which the next
  // line tests.
  const Json j = Json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) return "the file is not valid JSON";
  SearchSpace space;
  try {
    for (const auto& [key, value] : j.items())
      if (key != "parameters" && key != "shapes") throw Bad{key + ": unknown member; the file has parameters and shapes"};
    if (j.contains("parameters")) {
      const Json& list = j.at("parameters");
      if (!list.is_array()) throw Bad{"parameters: not a list"};
      for (size_t i = 0; i < list.size(); ++i) space.parameters.push_back(readParameter(list[i], item("parameters", i)));
    }
    if (j.contains("shapes")) {
      const Json& list = j.at("shapes");
      if (!list.is_array()) throw Bad{"shapes: not a list"};
      for (size_t i = 0; i < list.size(); ++i) space.shapes.push_back(readShape(list[i], item("shapes", i)));
    }
    if (space.parameters.empty() && space.shapes.empty())
      throw Bad{"the file varies nothing: give parameters, shapes or both"};
    // Each name is compared with those before it, so the message points at the later entry.
    // Default names count as well: two entries with the same material and the same spelling of the
    // coefficient clash unless one is given its own name.
    for (size_t i = 0; i < space.parameters.size(); ++i)
      for (size_t k = 0; k < i; ++k)
        if (space.parameters[i].name == space.parameters[k].name)
          throw Bad{item("parameters", i) + ": " + space.parameters[i].name + " is varied by " +
                    item("parameters", k) + " already"};
  } catch (const Bad& b) {
    return b.text;
  }
  out = std::move(space);
  return {};
}

// Completes a space that readSearchSpace has filled. There only a material's parameter can lack a
// range, so the lookup has a name to go by. It stops at the first range it cannot find, and
// parameters before that one keep what they were given.
std::string rangesFromLibrary(SearchSpace& space, const MaterialLibraries& libs) {
  for (size_t i = 0; i < space.parameters.size(); ++i) {
    SpaceParameter& p = space.parameters[i];
    // readParameter sets min and max together or not at all, so min alone tells whether a range
    // was given.
    if (p.min) continue;
    const Material* m = libs.find(p.material);
    // An unknown material and a material without this range both come out empty; the message tells
    // them apart by m.
    const auto range = m ? m->range(p.coefficient) : std::nullopt;
    if (!range)
      return item("parameters", i) + ": min and max are missing and the material library has " +
             (m ? "no range of " + std::string(coefficientName(p.coefficient)) + " for \"" + p.material + "\""
                : "no material \"" + p.material + "\"");
    p.min = range->min;
    p.max = range->max;
    p.rangeFromLibrary = true;
  }
  return {};
}

}  // namespace cragwend
