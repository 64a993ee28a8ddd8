// SPDX-License-Identifier: GPL-3.0-or-later
// The companion file; see companion_file.h.
#include "files/companion_file.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "files/region_materials_json.h"

namespace cragwend {

namespace {

using Json = nlohmann::ordered_json;

// Written as the "format" member and compared in readCompanionText, so a changed text makes every
// companion already saved unreadable.
constexpr const char* kFormat = "cragwend companion";

// The counterpart of readSpread: it writes just the members that kind may have there, since the
// reader refuses others. An exact spread keeps its value alone; sd and bounds set on it are lost
// here, which is why spreadsProblem looks for them first. A uniform spread is its bounds, without
// mean or sd.
Json spreadJson(const Spread& s) {
  Json j;
  j["kind"] = spreadKindName(s.kind);
  if (s.kind == Spread::Kind::Exact) {
    j["value"] = s.value;
    return j;
  }
  if (s.kind != Spread::Kind::Uniform) {
    j["mean"] = s.value;
    j["sd"] = s.sd;
  }
  // An infinite bound means no bound. JSON has no infinity, so the member is left out and
  // readSpread puts the infinity back through numberOr.
  if (std::isfinite(s.min)) j["min"] = s.min;
  if (std::isfinite(s.max)) j["max"] = s.max;
  return j;
}

// A coordinate that is not finite comes out of the dump as null, which readPoints then refuses as
// not a number.
Json pointsJson(const std::vector<SourcePoint>& pts) {
  Json a = Json::array();
  for (const SourcePoint& q : pts) a.push_back(Json::array({q.x, q.y}));
  return a;
}


// A reading failure: the member's path and what is wrong with it.
struct Bad {
  // Goes to the caller of readCompanionText unchanged, so it has to make sense to the user on its
  // own.
  std::string text;
};

// The type is tested before get, because the library's own exception on a mismatch is not a Bad
// and would pass through readCompanionText uncaught. Whole numbers are taken as well as decimals.
double number(const Json& j, const char* key, const std::string& where) {
  if (!j.contains(key)) throw Bad{where + ": " + key + " is missing"};
  const Json& v = j.at(key);
  if (!v.is_number()) throw Bad{where + "." + key + ": not a number"};
  const double d = v.get<double>();
  if (!std::isfinite(d)) throw Bad{where + "." + key + ": not a finite number"};
  return d;
}

// The fallback stands in for an absent member only: one that is present but null or a text still
// fails. The fallback itself is not checked, so readSpread can pass an infinity.
double numberOr(const Json& j, const char* key, double fallback, const std::string& where) {
  return j.contains(key) ? number(j, key, where) : fallback;
}

// Every member of an object is one this version knows: a misspelt one
// ("mni" for "min") would otherwise be dropped with what it bounds.
void onlyMembers(const Json& j, std::initializer_list<const char*> known, const std::string& where) {
  for (const auto& [key, value] : j.items()) {
    bool ok = false;
    for (const char* k : known) ok = ok || key == k;
    if (ok) continue;
    // The message lists the accepted names, as in: sources(1).vx: unknown member "mni" (the
    // members are kind, mean, sd, min, max).
    std::string list;
    for (const char* k : known) list += (list.empty() ? "" : ", ") + std::string(k);
    throw Bad{(where.empty() ? "" : where + ": ") + "unknown member \"" + key + "\" (the members are " + list + ")"};
  }
}

// The kind is settled first, as it decides which members are allowed and which are required: value
// for exact, mean and sd for normal and lognormal, min and max for uniform.
Spread readSpread(const Json& j, const std::string& where) {
  if (!j.is_object()) throw Bad{where + ": not an object"};
  if (!j.contains("kind") || !j.at("kind").is_string()) throw Bad{where + ": kind is missing"};
  Spread s;
  if (!spreadKindFromName(j.at("kind").get<std::string>(), s.kind))
    throw Bad{where + ": the kind must be exact, normal, lognormal or uniform"};
  if (s.kind == Spread::Kind::Exact) {
    onlyMembers(j, {"kind", "value"}, where);
    s.value = number(j, "value", where);
    return s;
  }
  if (s.kind == Spread::Kind::Uniform) onlyMembers(j, {"kind", "min", "max"}, where);
  else onlyMembers(j, {"kind", "mean", "sd", "min", "max"}, where);
  if (s.kind != Spread::Kind::Uniform) {
    s.value = number(j, "mean", where);
    s.sd = number(j, "sd", where);
  }
  s.min = numberOr(j, "min", -INFINITY, where);
  s.max = numberOr(j, "max", INFINITY, where);
  // By now an absent bound has become an infinity, so presence is asked of the JSON. With min 2
  // and no max, the range would have no upper end to draw from.
  if (s.kind == Spread::Kind::Uniform && !(j.contains("min") && j.contains("max")))
    throw Bad{where + ": a uniform spread needs min and max"};
  return s;
}

std::vector<SourcePoint> readPoints(const Json& j, const std::string& where) {
  if (!j.is_array()) throw Bad{where + ": not a list of points"};
  std::vector<SourcePoint> out;
  for (size_t i = 0; i < j.size(); ++i) {
    const Json& q = j[i];
    // Places in messages count from 1: the first point of the first source is
    // sources(1).points(1), although i is 0.
    const std::string at = where + "(" + std::to_string(i + 1) + ")";
    if (!q.is_array() || q.size() != 2 || !q[0].is_number() || !q[1].is_number())
      throw Bad{at + ": a point is a pair of numbers [x, y]"};
    const SourcePoint p{q[0].get<double>(), q[1].get<double>()};
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) throw Bad{at + ": not a finite point"};
    out.push_back(p);
  }
  return out;
}

// Points and share are required. A speed left out is exactly 0, whereas one that is given must be
// a complete spread.
RockSource readSource(const Json& j, const std::string& where) {
  if (!j.is_object()) throw Bad{where + ": not an object"};
  onlyMembers(j, {"points", "share", "vx", "vy", "w"}, where);
  RockSource s;
  if (!j.contains("points")) throw Bad{where + ": points is missing"};
  s.points = readPoints(j.at("points"), where + ".points");
  if (s.points.empty()) throw Bad{where + ": a source needs at least one point"};
  s.share = number(j, "share", where);
  for (auto [key, spread] : {std::pair{"vx", &s.vx}, std::pair{"vy", &s.vy}, std::pair{"w", &s.w}})
    *spread = j.contains(key) ? readSpread(j.at(key), where + "." + key) : Spread::exact(0);
  return s;
}

RockPopulation readRock(const Json& j, const std::string& where) {
  if (!j.is_object()) throw Bad{where + ": not an object"};
  onlyMembers(j, {"shape", "a", "b", "c", "h", "polygon", "density", "thickness", "share", "size", "scale", "mass"},
              where);
  RockPopulation r;
  // Read as a double and tested before the cast, so 2.5 and 15 get the same message instead of 2.5
  // being cut to 2; 3.0 passes as 3.
  const double shape = number(j, "shape", where);
  if (shape != std::floor(shape) || shape < 1 || shape > 14) throw Bad{where + ".shape: a shape number from 1 to 14"};
  r.rocktype = static_cast<int>(shape);
  r.a = numberOr(j, "a", 0, where);
  r.b = numberOr(j, "b", 0, where);
  r.c = numberOr(j, "c", 0, where);
  r.h = numberOr(j, "h", 0, where);
  if (j.contains("polygon")) r.polygon = readPoints(j.at("polygon"), where + ".polygon");
  r.density = number(j, "density", where);
  r.thickness = numberOr(j, "thickness", 1, where);
  r.share = number(j, "share", where);
  if (j.contains("size") && !j.at("size").is_string()) throw Bad{where + ".size: exact, scale or mass, as a text"};
  const std::string size = j.contains("size") ? j.at("size").get<std::string>() : "exact";
  if (!sizeFromName(size, r.size)) throw Bad{where + ".size: exact, scale or mass"};
  const auto spread = [&](const char* key) {
    if (!j.contains(key)) throw Bad{where + ": " + key + " is missing"};
    return readSpread(j.at(key), where + "." + key);
  };
  // The size must be known before this point: it decides which of the two spreads is required.
  // With size exact neither is read, and both keep their defaults.
  if (r.size == RockPopulation::Size::Scale) r.scale = spread("scale");
  if (r.size == RockPopulation::Size::Mass) r.mass = spread("mass");
  return r;
}

}  // namespace

// The extension is matched by case and needs a name before it: slope.rox gives
// slope.cragwend.json, slope.ROX gives slope.ROX.cragwend.json, and a bare .rox is kept whole.
std::string companionPath(const std::string& projectPath) {
  const std::string ext = ".rox";
  std::string base = projectPath;
  if (base.size() > ext.size() && base.compare(base.size() - ext.size(), ext.size(), ext) == 0)
    base.resize(base.size() - ext.size());
  return base + ".cragwend.json";
}

// The ordered JSON type keeps members in the order they are assigned, so moving these lines
// changes the bytes of saved files. Throws when a text is not UTF-8, which companionProblem turns
// into a message.
std::string writeCompanionText(const CompanionData& c) {
  Json j;
  j["format"] = kFormat;
  j["version"] = kCompanionVersion;
  j["seed"] = c.seed;
  // Only when ticked: the companions of other projects keep their bytes.
  if (c.checkTimestep) j["check_timestep"] = true;
  j["confirmed"] = c.confirmed;
  // Made an array explicitly: a default Json is null, and with no sources the reader would refuse
  // that as not a list.
  Json sources = Json::array();
  for (const RockSource& s : c.sources.sources) {
    Json o;
    o["points"] = pointsJson(s.points);
    o["share"] = s.share;
    o["vx"] = spreadJson(s.vx);
    o["vy"] = spreadJson(s.vy);
    o["w"] = spreadJson(s.w);
    sources.push_back(o);
  }
  j["sources"] = sources;
  Json rocks = Json::array();
  for (const RockPopulation& r : c.sources.populations) {
    Json o;
    o["shape"] = r.rocktype;
    o["a"] = r.a, o["b"] = r.b, o["c"] = r.c, o["h"] = r.h;
    if (!r.polygon.empty()) o["polygon"] = pointsJson(r.polygon);
    o["density"] = r.density;
    o["thickness"] = r.thickness;
    o["share"] = r.share;
    o["size"] = sizeName(r.size);
    if (r.size == RockPopulation::Size::Scale) o["scale"] = spreadJson(r.scale);
    if (r.size == RockPopulation::Size::Mass) o["mass"] = spreadJson(r.mass);
    rocks.push_back(o);
  }
  j["rocks"] = rocks;
  if (!c.materials.empty()) j["materials"] = regionMaterialsJson(c.materials);
  return j.dump(2) + "\n";
}

// Finds settings that writeCompanionText would leave out. Writing and reading back cannot show
// these, because the text without them is valid. Returns the first problem, or an empty text when
// there is none.
std::string spreadsProblem(const SourcesAndRocks& sr) {
  const auto check = [](const Spread& s, const std::string& where) -> std::string {
    if (!s.isExact()) return {};
    if (s.sd != 0) return where + ": an exact value takes no sd (give " + where + ".kind=normal or lognormal first)";
    if (std::isfinite(s.min) || std::isfinite(s.max))
      return where + ": an exact value takes no min or max (give " + where + ".kind first)";
    return {};
  };
  for (size_t i = 0; i < sr.sources.size(); ++i) {
    const RockSource& s = sr.sources[i];
    const std::string at = "sources(" + std::to_string(i + 1) + ")";
    for (auto [key, spread] : {std::pair{".vx", &s.vx}, std::pair{".vy", &s.vy}, std::pair{".w", &s.w}})
      if (std::string why = check(*spread, at + key); !why.empty()) return why;
  }
  for (size_t i = 0; i < sr.populations.size(); ++i) {
    const RockPopulation& r = sr.populations[i];
    const std::string at = "rocks(" + std::to_string(i + 1) + ")";
    if (r.size == RockPopulation::Size::Scale)
      if (std::string why = check(r.scale, at + ".scale"); !why.empty()) return why;
    if (r.size == RockPopulation::Size::Mass)
      if (std::string why = check(r.mass, at + ".mass"); !why.empty()) return why;
    // A spread of a size the rock type does not use would be dropped unsaid.
    const RockPopulation plain;
    // Compared with a default population, so a spread set back to its default values counts as not
    // given. Equal infinities compare equal, so open bounds raise no complaint.
    const auto same = [](const Spread& a, const Spread& b) {
      return a.kind == b.kind && a.value == b.value && a.sd == b.sd && a.min == b.min && a.max == b.max;
    };
    if (r.size != RockPopulation::Size::Scale && !same(r.scale, plain.scale))
      return at + ".scale: a scale spread is given, but " + at + ".size is not scale";
    if (r.size != RockPopulation::Size::Mass && !same(r.mass, plain.mass))
      return at + ".mass: a mass spread is given, but " + at + ".size is not mass";
  }
  return {};
}

// Tests the data by writing it and reading the text back, so that whatever the reader refuses,
// such as a source without points, is reported before saving. spreadsProblem goes first, as the
// writing drops what it looks for.
std::string companionProblem(const CompanionData& c) {
  if (std::string why = spreadsProblem(c.sources); !why.empty()) return why;
  std::string text;
  try {
    text = writeCompanionText(c);
  } catch (const std::exception&) {  // JSON holds only UTF-8 texts
    return "the random seed \"" + c.seed.substr(0, 80) + "\" is not valid UTF-8 text";
  }
  CompanionData back;
  return readCompanionText(text, back);
}

// Returns an empty text on success, else the problem. Format and version are tested before the
// members, so a file of another version is reported as such and not for a member unknown here.
std::string readCompanionText(const std::string& text, CompanionData& out) {
  // The false turns parse exceptions off; broken text gives a discarded value instead.
  const Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return "the companion file is not valid JSON";
  if (!j.contains("format") || j.at("format") != kFormat) return "the file is not a Cragwend companion file";
  // A version written as 1.0 is a decimal to the parser and is refused here too.
  if (!j.contains("version") || !j.at("version").is_number_integer()) return "the companion file has no version";
  // Compared whole: 4294967297 is no version 1.
  const bool ours = j.at("version").is_number_unsigned() ? j.at("version").get<std::uint64_t>() == kCompanionVersion
                                                          : j.at("version").get<std::int64_t>() == kCompanionVersion;
  if (!ours)
    return "the companion file is of version " + j.at("version").dump() + "; this program reads version " +
           std::to_string(kCompanionVersion);
  CompanionData c;
  try {
    onlyMembers(j, {"format", "version", "seed", "check_timestep", "confirmed", "sources", "rocks", "materials"}, "");
    if (j.contains("seed")) {
      if (!j.at("seed").is_string()) throw Bad{"seed: a text"};
      c.seed = j.at("seed").get<std::string>();
    }
    if (j.contains("check_timestep")) {
      if (!j.at("check_timestep").is_boolean()) throw Bad{"check_timestep: true or false"};
      c.checkTimestep = j.at("check_timestep").get<bool>();
    }
    if (j.contains("confirmed")) {
      if (!j.at("confirmed").is_boolean()) throw Bad{"confirmed: true or false"};
      c.confirmed = j.at("confirmed").get<bool>();
    }
    // Tested before the loops index into the lists: indexing an object by number throws a library
    // exception that the catch below does not take.
    for (const char* list : {"sources", "rocks"})
      if (j.contains(list) && !j.at(list).is_array()) throw Bad{std::string(list) + ": not a list"};
    if (j.contains("sources"))
      for (size_t i = 0; i < j.at("sources").size(); ++i)
        c.sources.sources.push_back(readSource(j.at("sources")[i], "sources(" + std::to_string(i + 1) + ")"));
    if (j.contains("rocks"))
      for (size_t i = 0; i < j.at("rocks").size(); ++i)
        c.sources.populations.push_back(readRock(j.at("rocks")[i], "rocks(" + std::to_string(i + 1) + ")"));
    if (j.contains("materials"))
      if (std::string bad = readRegionMaterials(j.at("materials"), c.materials); !bad.empty()) throw Bad{bad};
  } catch (const Bad& b) {
    return b.text;
  }
  // Assigned only once everything has been read, so a failure leaves the caller's data as it was.
  out = std::move(c);
  return {};
}

}  // namespace cragwend
