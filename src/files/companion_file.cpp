// SPDX-License-Identifier: GPL-3.0-or-later
// The companion file; see companion_file.h.
#include "files/companion_file.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "files/region_materials_json.h"

namespace cragwend {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kFormat = "cragwend companion";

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
  if (std::isfinite(s.min)) j["min"] = s.min;
  if (std::isfinite(s.max)) j["max"] = s.max;
  return j;
}

Json pointsJson(const std::vector<SourcePoint>& pts) {
  Json a = Json::array();
  for (const SourcePoint& q : pts) a.push_back(Json::array({q.x, q.y}));
  return a;
}


// A reading failure: the member's path and what is wrong with it.
struct Bad {
  std::string text;
};

double number(const Json& j, const char* key, const std::string& where) {
  if (!j.contains(key)) throw Bad{where + ": " + key + " is missing"};
  const Json& v = j.at(key);
  if (!v.is_number()) throw Bad{where + "." + key + ": not a number"};
  const double d = v.get<double>();
  if (!std::isfinite(d)) throw Bad{where + "." + key + ": not a finite number"};
  return d;
}

double numberOr(const Json& j, const char* key, double fallback, const std::string& where) {
  return j.contains(key) ? number(j, key, where) : fallback;
}

Spread readSpread(const Json& j, const std::string& where) {
  if (!j.is_object()) throw Bad{where + ": not an object"};
  if (!j.contains("kind") || !j.at("kind").is_string()) throw Bad{where + ": kind is missing"};
  Spread s;
  if (!spreadKindFromName(j.at("kind").get<std::string>(), s.kind))
    throw Bad{where + ": the kind must be exact, normal, lognormal or uniform"};
  if (s.kind == Spread::Kind::Exact) {
    s.value = number(j, "value", where);
    return s;
  }
  if (s.kind != Spread::Kind::Uniform) {
    s.value = number(j, "mean", where);
    s.sd = number(j, "sd", where);
  }
  s.min = numberOr(j, "min", -INFINITY, where);
  s.max = numberOr(j, "max", INFINITY, where);
  if (s.kind == Spread::Kind::Uniform && !(j.contains("min") && j.contains("max")))
    throw Bad{where + ": a uniform spread needs min and max"};
  return s;
}

std::vector<SourcePoint> readPoints(const Json& j, const std::string& where) {
  if (!j.is_array()) throw Bad{where + ": not a list of points"};
  std::vector<SourcePoint> out;
  for (size_t i = 0; i < j.size(); ++i) {
    const Json& q = j[i];
    const std::string at = where + "(" + std::to_string(i + 1) + ")";
    if (!q.is_array() || q.size() != 2 || !q[0].is_number() || !q[1].is_number())
      throw Bad{at + ": a point is a pair of numbers [x, y]"};
    const SourcePoint p{q[0].get<double>(), q[1].get<double>()};
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) throw Bad{at + ": not a finite point"};
    out.push_back(p);
  }
  return out;
}

RockSource readSource(const Json& j, const std::string& where) {
  if (!j.is_object()) throw Bad{where + ": not an object"};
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
  RockPopulation r;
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
  const std::string size = j.contains("size") && j.at("size").is_string() ? j.at("size").get<std::string>() : "exact";
  if (!sizeFromName(size, r.size)) throw Bad{where + ".size: exact, scale or mass"};
  const auto spread = [&](const char* key) {
    if (!j.contains(key)) throw Bad{where + ": " + key + " is missing"};
    return readSpread(j.at(key), where + "." + key);
  };
  if (r.size == RockPopulation::Size::Scale) r.scale = spread("scale");
  if (r.size == RockPopulation::Size::Mass) r.mass = spread("mass");
  return r;
}

}  // namespace

std::string companionPath(const std::string& projectPath) {
  const std::string ext = ".rox";
  std::string base = projectPath;
  if (base.size() > ext.size() && base.compare(base.size() - ext.size(), ext.size(), ext) == 0)
    base.resize(base.size() - ext.size());
  return base + ".cragwend.json";
}

std::string writeCompanionText(const CompanionData& c) {
  Json j;
  j["format"] = kFormat;
  j["version"] = kCompanionVersion;
  j["seed"] = c.seed;
  // Only when ticked: the companions of other projects keep their bytes.
  if (c.checkTimestep) j["check_timestep"] = true;
  j["confirmed"] = c.confirmed;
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

std::string readCompanionText(const std::string& text, CompanionData& out) {
  const Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return "the companion file is not valid JSON";
  if (!j.contains("format") || j.at("format") != kFormat) return "the file is not a Cragwend companion file";
  if (!j.contains("version") || !j.at("version").is_number_integer()) return "the companion file has no version";
  if (j.at("version").get<int>() != kCompanionVersion)
    return "the companion file is of version " + j.at("version").dump() + "; this program reads version " +
           std::to_string(kCompanionVersion);
  CompanionData c;
  try {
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
  out = std::move(c);
  return {};
}

}  // namespace cragwend
