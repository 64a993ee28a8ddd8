// SPDX-License-Identifier: GPL-3.0-or-later
// The check of a DXF drawing's text; see dxf_scan.h.
#include "files/dxf_scan.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

#include "base/number_text.h"

namespace cragwend {

namespace {

// A value as a message shows it: cut, so a long one does not fill the screen.
std::string shown(std::string_view v) {
  return v.size() <= 40 ? std::string(v) : std::string(v.substr(0, 40)) + "...";
}

std::string lineText(std::size_t n) { return "line " + std::to_string(n); }

// The lines of the drawing, without their ends ("\n" or "\r\n").
bool splitLines(std::string_view bytes, std::vector<std::string_view>& lines, std::string& error) {
  // The views put in lines point into bytes, so bytes must outlive them. Line numbers in messages
  // count from 1, hence lines.size() + 1. A last line without "\n" is still taken, and a final
  // "\n" adds no empty line after it.
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::size_t end = bytes.find('\n', pos);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(pos, end - pos);
    // What dxflib reads of a line is the line with its "\r".
    if (line.size() > kMaxDxfLine) {
      error = lineText(lines.size() + 1) + " is " + std::to_string(line.size()) +
              " characters long; a line of a DXF drawing has at most " + std::to_string(kMaxDxfLine);
      return false;
    }
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find('\0') != std::string_view::npos) {
      error = lineText(lines.size() + 1) + " holds bytes that are no text: a binary DXF or another kind of file "
                                           "(save the drawing as an ASCII DXF)";
      return false;
    }
    lines.push_back(line);
    pos = end + 1;
  }
  return true;
}

// Blanks around the number are dropped, then from_chars must use up the whole text: " 10" gives
// 10, while "10.0", "1a" and an empty text give no value, as does a number too large for 64 bits.
std::optional<std::int64_t> wholeNumber(std::string_view v) {
  const std::string t(trimBlanks(v));
  std::int64_t n = 0;
  const auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
  if (ec != std::errc() || ptr != t.data() + t.size() || t.empty()) return std::nullopt;
  return n;
}

// The groups whose values are counts the reader sizes its arrays by (vertex,
// knot, control and fit point, edge, path and seed counts).
bool isCount(int code) {
  switch (code) {
    case 72: case 73: case 74: case 75: case 76: case 90: case 91: case 92: case 93:
    case 94: case 95: case 96: case 97: case 98: return true;
    default: return false;
  }
}

// The polyline or vertex being read, and the polyline it adds to.
struct Entity {
  std::string type;
  std::size_t line = 0;
  std::int64_t vertices = -1;  // group 90 of an LWPOLYLINE
  std::int64_t xs = 0;         // its group 10s
  double extrusion[3] = {0, 0, 1};
};

}  // namespace

bool scanDxf(std::string_view bytes, std::vector<DxfPolylineFacts>& polylines, std::string& error) {
  polylines.clear();
  std::vector<std::string_view> lines;
  if (!splitLines(bytes, lines, error)) return false;
  // This comes before the odd-line test so that a file of another kind is told it is no drawing,
  // rather than that it ends inside a group.
  if (!lines.empty() && !wholeNumber(lines[0])) {
    error = "line 1: \"" + shown(lines[0]) + "\" is not a group code (not a DXF drawing, or a damaged one)";
    return false;
  }
  if (lines.size() % 2 != 0) {
    error = "the drawing ends at " + lineText(lines.size()) + " inside a group: a group is a code and a value";
    return false;
  }
  std::string section;
  bool sectionName = false;
  Entity e;
  long polyline = -1;  // the POLYLINE whose VERTEX entities follow
  // Checks the entity in e once its groups have been read, so it runs at the next group 0 and once
  // more after the loop. Before the first entity e.type is empty and it passes.
  const auto finish = [&]() -> bool {
    if (e.type == "LWPOLYLINE" && e.vertices != e.xs) {
      error = "the LWPOLYLINE at " + lineText(e.line) + " says it has " + std::to_string(e.vertices) +
              " vertices and holds " + std::to_string(e.xs);
      return false;
    }
    if (e.type == "LWPOLYLINE" || e.type == "POLYLINE") {
      // Only the direction matters, not the length: (0, 0, 1), (0, 0, -1) and (0, 0, 2) pass,
      // while (0, 1, 0) is refused.
      if (std::abs(e.extrusion[0]) > 1e-9 || std::abs(e.extrusion[1]) > 1e-9 || e.extrusion[2] == 0) {
        error = "the " + e.type + " at " + lineText(e.line) +
                " lies in another plane than the drawing's x-y plane (its extrusion direction is not the z axis)";
        return false;
      }
      // The last entry belongs to e only when their lines agree. For a POLYLINE this runs at its
      // first VERTEX, when its entry is still the last one.
      if (section == "ENTITIES" && !polylines.empty() && polylines.back().line == static_cast<int>(e.line))
        polylines.back().mirrored = e.extrusion[2] < 0;
    }
    return true;
  };
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
    const std::size_t codeLine = i + 1, valueLine = i + 2;
    const auto code = wholeNumber(lines[i]);
    if (!code || *code < -5 || *code > 1071) {
      error = lineText(codeLine) + ": \"" + shown(lines[i]) + "\" is not a group code (not a DXF drawing, or a damaged one)";
      return false;
    }
    const std::string_view value = lines[i + 1];
    const std::string trimmed(trimBlanks(value));
    const int c = static_cast<int>(*code);
    // Code 0 starts a new entity or section mark, so the previous entity is checked before e is
    // replaced. The new Entity also puts the vertex counts and the extrusion back to their
    // defaults.
    if (c == 0) {
      if (!finish()) return false;
      e = Entity{trimmed, codeLine};
      if (trimmed == "SECTION") sectionName = true;
      if (trimmed == "ENDSEC") section.clear();
      // Polylines in block definitions are checked by finish() as well, but get no entry, because
      // section is then not ENTITIES. A VERTEX leaves the polyline index alone; any other entity,
      // such as SEQEND, ends it.
      if (section == "ENTITIES" && (trimmed == "LWPOLYLINE" || trimmed == "POLYLINE")) {
        polylines.push_back({static_cast<int>(codeLine), false, false});
        polyline = trimmed == "POLYLINE" ? static_cast<long>(polylines.size()) - 1 : -1;
      } else if (trimmed != "VERTEX") {
        polyline = -1;
      }
      // Starting from 0 instead of -1 lets an LWPOLYLINE with neither a group 90 nor vertices
      // pass, while one with vertices but no group 90 is refused.
      if (trimmed == "LWPOLYLINE") e.vertices = 0;
      continue;
    }
    // Only the first group 2 after SECTION names the section; later ones are names of other
    // things.
    if (c == 2 && sectionName) {
      section = trimmed;
      sectionName = false;
    }
    // An upper bound for a count: with 10 lines and i = 4, three groups are left, so a count of 4
    // is refused. The test stands before the geometry filter and so covers groups outside
    // polylines too.
    const std::size_t rest = (lines.size() - i) / 2;  // the groups left, this one included
    if (isCount(c)) {
      const auto n = wholeNumber(value);
      if (!n || *n < 0 || static_cast<std::uint64_t>(*n) > rest) {
        error = lineText(valueLine) + ": \"" + shown(value) + "\" is not a count this drawing can hold (group " +
                std::to_string(c) + " of the " + e.type + " at " + lineText(e.line) + ")";
        return false;
      }
      if (c == 90 && e.type == "LWPOLYLINE") e.vertices = *n;
      continue;
    }
    const bool geometry = e.type == "LWPOLYLINE" || e.type == "POLYLINE" || e.type == "VERTEX";
    if (!geometry) continue;
    const bool coordinate = c == 10 || c == 20 || c == 30 || c == 42 || c == 210 || c == 220 || c == 230;
    if (!coordinate) continue;
    const auto v = strictNumber(trimmed);
    if (!v || !std::isfinite(*v)) {
      const char* what = c == 10 ? "x" : c == 20 ? "y" : c == 30 ? "z" : c == 42 ? "bulge" : "extrusion";
      error = lineText(valueLine) + ": the " + what + " \"" + shown(value) + "\" of the " + e.type + " at " +
              lineText(e.line) + " is not a number";
      return false;
    }
    if (c == 10 && e.type == "LWPOLYLINE") ++e.xs;
    // Codes 210, 220 and 230 become the indices 0, 1 and 2 of x, y and z.
    if (c >= 210 && c <= 230) e.extrusion[(c - 210) / 10] = *v;
    if (c == 42 && *v != 0 && section == "ENTITIES") {
      if (e.type == "LWPOLYLINE" && !polylines.empty()) polylines.back().bulges = true;
      if (e.type == "VERTEX" && polyline >= 0) polylines[static_cast<size_t>(polyline)].bulges = true;
    }
  }
  // No group 0 follows the last entity, so it is checked here.
  return finish();
}

}  // namespace cragwend
