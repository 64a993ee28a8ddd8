// SPDX-License-Identifier: GPL-3.0-or-later
// Editing the sources and rocks by name; see sources_edit.h.
#include "run/sources_edit.h"

#include <charconv>
#include <sstream>
#include <vector>

#include "base/number_text.h"
#include "model/rock_sources.h"

namespace cragwend {

namespace {

// "x1,y1 x2,y2 ..." into points.
bool toPoints(const std::string& t, std::vector<SourcePoint>& out) {
  // Pairs are split at white space, so a pair has none inside it: "20,75 40,62" gives two points,
  // while "20, 75" is refused because "75" alone has no comma.
  std::istringstream in(t);
  std::string pair;
  // Cleared before parsing, so a failure part way leaves out holding just the pairs read so far.
  // That does no harm here, since setSourcesField edits a copy and drops it on failure.
  out.clear();
  while (in >> pair) {
    const size_t comma = pair.find(',');
    SourcePoint q;
    if (comma == std::string::npos || !exactNumber(pair.substr(0, comma), q.x) || !exactNumber(pair.substr(comma + 1), q.y))
      return false;
    out.push_back(q);
  }
  // An empty or blank value counts as a failure, so a point list cannot be emptied this way.
  return !out.empty();
}

// With no member, as in "vx=3", the whole spread is replaced by an exact one. With "value" the
// number alone changes and the kind, sd and limits stay as they were.
bool setSpread(Spread& s, const std::string& member, const std::string& value, std::string& error) {
  if (member.empty() || member == "value") {
    double v;
    // The comma operator sets the message first and then yields false as the result; the other
    // refusals below use the same form.
    if (!exactNumber(value, v)) return error = "not a number: " + value, false;
    if (member.empty()) s = Spread::exact(v);
    else s.value = v;
    return true;
  }
  if (member == "kind") {
    if (!spreadKindFromName(value, s.kind)) return error = "the kind is exact, normal, lognormal or uniform", false;
    return true;
  }
  double v;
  // The number is read before the member name is looked at, so a wrong name with a bad number is
  // reported as a bad number.
  if (!exactNumber(value, v)) return error = "not a number: " + value, false;
  // The mean shares its field with "value", so setting either one overwrites the other.
  if (member == "mean") s.value = v;
  else if (member == "sd") s.sd = v;
  else if (member == "min") s.min = v;
  else if (member == "max") s.max = v;
  else return error = "a spread has kind, value, mean, sd, min and max", false;
  return true;
}

// Splits "sources(2).vx.sd" into list "sources", index 2 and member "vx.sd".
bool splitPath(const std::string& path, std::string& list, int& index, std::string& member) {
  // Any text before the bracket is accepted as the list name here; setSourcesField decides whether
  // it names a list.
  const size_t open = path.find('('), close = path.find(')');
  if (open == std::string::npos || close == std::string::npos || close < open) return false;
  list = path.substr(0, open);
  const std::string n = path.substr(open + 1, close - open - 1);
  // from_chars skips no blanks and takes no plus sign, and the pointer test demands that all the
  // text is used, so "2x" and an empty index fail. A negative index passes here and is refused by
  // entry.
  const auto [ptr, ec] = std::from_chars(n.data(), n.data() + n.size(), index);
  if (ec != std::errc() || ptr != n.data() + n.size()) return false;
  // The dot after the bracket is optional: "sources(2).vx.sd" and "sources(2)vx.sd" both give
  // "vx.sd". When the path ends at the bracket, substr starts at the very end and the member is
  // empty.
  member = close + 1 < path.size() && path[close + 1] == '.' ? path.substr(close + 2) : path.substr(close + 1);
  return true;
}

// Cuts at the first dot: "vx.sd" gives "vx" and "sd". Without a dot the second part is empty,
// which setSpread takes as a request for an exact value.
std::pair<std::string, std::string> head(const std::string& member) {
  const size_t dot = member.find('.');
  if (dot == std::string::npos) return {member, {}};
  return {member.substr(0, dot), member.substr(dot + 1)};
}

bool setSource(RockSource& s, const std::string& member, const std::string& value, std::string& error) {
  const auto [name, rest] = head(member);
  if (name == "points") {
    if (!toPoints(value, s.points)) return error = "points are given as \"x1,y1 x2,y2 ...\"", false;
    return true;
  }
  if (name == "share" && rest.empty()) {
    if (!exactNumber(value, s.share)) return error = "not a number: " + value, false;
    return true;
  }
  // The part after the first dot goes on to setSpread, which judges it and writes its own error.
  if (name == "vx") return setSpread(s.vx, rest, value, error);
  if (name == "vy") return setSpread(s.vy, rest, value, error);
  if (name == "w") return setSpread(s.w, rest, value, error);
  error = "a source has points, share, vx, vy and w";
  return false;
}

bool setRock(RockPopulation& r, const std::string& member, const std::string& value, std::string& error) {
  const auto [name, rest] = head(member);
  if (name == "polygon") {
    if (!toPoints(value, r.polygon)) return error = "the polygon is given as \"x1,y1 x2,y2 ...\"", false;
    return true;
  }
  if (name == "size") {
    if (!sizeFromName(value, r.size)) return error = "the size is exact, scale or mass", false;
    return true;
  }
  if (name == "scale") return setSpread(r.scale, rest, value, error);
  if (name == "mass") return setSpread(r.mass, rest, value, error);
  double v;
  // Every name handled from here on takes a plain number, so it is read once, and a further member
  // such as "a.sd" is refused.
  if (!rest.empty() || !exactNumber(value, v)) return error = "not a number: " + value, false;
  // The negated range also refuses NaN, for which both comparisons are false. The cast then
  // catches fractions: 2.5 becomes 2, which differs.
  if (name == "shape") {
    // The range first: a number beyond any int cannot be cast to one.
    if (!(v >= 1 && v <= 14) || v != static_cast<int>(v)) return error = "the shape is a number from 1 to 14", false;
    r.rocktype = static_cast<int>(v);
  } else if (name == "a") r.a = v;
  else if (name == "b") r.b = v;
  else if (name == "c") r.c = v;
  else if (name == "h") r.h = v;
  else if (name == "density") r.density = v;
  else if (name == "thickness") r.thickness = v;
  else if (name == "share") r.share = v;
  else return error = "a rock type has shape, a, b, c, h, polygon, density, thickness, share, size, scale and mass", false;
  return true;
}

// Indices count from 1. In a list of two, 1 and 2 give the existing entries, 3 appends a default
// one and 4 is refused, so no gap can arise. An index above 100 is refused however long the list
// is.
template <class T>
T* entry(std::vector<T>& list, int index, std::string& error) {
  if (index < 1 || index > static_cast<int>(list.size()) + 1 || index > 100) {
    error = "the index must be from 1 to " + std::to_string(list.size() + 1);
    return nullptr;
  }
  // Appending may move the vector's storage, so the pointer is taken afterwards. It holds until
  // the list next grows.
  if (index == static_cast<int>(list.size()) + 1) list.emplace_back();
  return &list[static_cast<size_t>(index) - 1];
}

}  // namespace

// Compares the start of the text alone, so "sourcesX=1" also passes and is then refused by
// setSourcesField with a message about the form.
bool isSourcesAssignment(const std::string& a) { return a.rfind("sources", 0) == 0 || a.rfind("rocks", 0) == 0; }

bool setSourcesField(SourcesAndRocks& sr, const std::string& assignment, std::string& error) {
  // The first equals sign divides the two, so a later one belongs to the value.
  const size_t eq = assignment.find('=');
  if (eq == std::string::npos) return error = "the form is NAME=VALUE", false;
  const std::string path = assignment.substr(0, eq), value = assignment.substr(eq + 1);
  // All edits go to this copy. An entry appended for a member that turns out wrong, or a half-read
  // point list, therefore never reaches sr.
  SourcesAndRocks next = sr;
  if (path == "sources" || path == "rocks") {
    if (value != "none") return error = path + "=none removes them all", false;
    (path == "sources" ? next.sources.clear() : next.populations.clear());
    sr = next;
    return true;
  }
  std::string list, member;
  int index = 0;
  if (!splitPath(path, list, index, member)) return error = "the form is sources(N).MEMBER or rocks(N).MEMBER", false;
  bool ok = false;
  if (list == "sources") {
    RockSource* s = entry(next.sources, index, error);
    // When entry returns null the setter is skipped and the index message stays in error.
    ok = s && setSource(*s, member, value, error);
  } else if (list == "rocks") {
    RockPopulation* r = entry(next.populations, index, error);
    ok = r && setRock(*r, member, value, error);
  } else {
    error = "the lists are sources and rocks";
  }
  if (ok) sr = std::move(next);
  return ok;
}

}  // namespace cragwend
