// SPDX-License-Identifier: GPL-3.0-or-later
// Profile readers; see profile_import.h.
#include "files/profile_import.h"

#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <algorithm>
#include <cstdint>
#include <cctype>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "base/file_io.h"
#include "base/number_text.h"
#include "base/text_lines.h"
#include "files/dxf_scan.h"
#include "files/survey_columns.h"

namespace cragwend {

namespace {

// ---- text ---------------------------------------------------------------------

constexpr char kBlanks = ' ';  // a separator of blanks and tabs alike

// Blanks and tabs are taken in runs, so they give no empty fields. Any other separator ends a
// field each time, which keeps the columns in place: "1;;2" gives "1", "" and "2", and "1;2;" ends
// with an empty third field.
std::vector<std::string> split(std::string_view line, char sep) {
  std::vector<std::string> fields;
  if (sep == kBlanks) {
    std::size_t i = 0;
    while (i < line.size()) {
      while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
      const std::size_t start = i;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
      if (i > start) fields.emplace_back(line.substr(start, i - start));
    }
    return fields;
  }
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = line.find(sep, start);
    fields.emplace_back(trimBlanks(line.substr(start, end == std::string_view::npos ? end : end - start)));
    if (end == std::string_view::npos) return fields;
    start = end + 1;
  }
}

// A field as a number: quotes around it dropped, and a decimal comma read as
// a point when the separator is not a comma.
std::optional<double> fieldNumber(std::string field, char sep) {
  // With a semicolon as separator, "1,5" in quotes becomes 1.5. With a comma as separator the
  // replacement is left out, since split has already cut the line at its commas.
  if (field.size() >= 2 && field.front() == '"' && field.back() == '"') field = field.substr(1, field.size() - 2);
  if (sep != ',') std::replace(field.begin(), field.end(), ',', '.');
  return strictNumber(field);
}

std::string unquoted(std::string field) {
  if (field.size() >= 2 && field.front() == '"' && field.back() == '"') field = field.substr(1, field.size() - 2);
  return std::string(trimBlanks(field));
}

// The separator of a line of numbers: a semicolon or a tab when it has one;
// else, when it has a comma, blanks if its blank-separated fields are all
// numbers with decimal commas ("1,5 2,25") and commas otherwise; else blanks.
char separatorOf(std::string_view line) {
  if (line.find(';') != std::string_view::npos) return ';';
  if (line.find('\t') != std::string_view::npos) {
    // Tabs between the values, or tabs only as padding of blank-separated ones.
    const std::vector<std::string> byTab = split(line, '\t');
    return byTab.size() >= 2 ? '\t' : kBlanks;
  }
  if (line.find(',') == std::string_view::npos) return kBlanks;
  // "10,80" is one blank-separated field, so the comma separates. "1,5 2,25" gives two fields that
  // both read as numbers with decimal commas, so blanks separate. One field that is no number, as
  // in "10,80 P1", decides for the comma.
  const std::vector<std::string> byBlanks = split(line, kBlanks);
  if (byBlanks.size() < 2) return ',';
  for (const std::string& f : byBlanks)
    if (!fieldNumber(f, kBlanks)) return ',';
  return kBlanks;
}

// A header line holds no number at all, whatever the separator; a first
// line of numbers with a point code beside them ("10,80,P1") is data.
bool isHeader(std::string_view line) {
  // The separator is not known yet, so each candidate becomes a blank. "1,5" is then tested as 1
  // and 5, which is enough to tell that the line holds a number.
  std::string s(line);
  for (char& c : s)
    if (c == ';' || c == '\t' || c == ',') c = ' ';
  for (const std::string& f : split(s, kBlanks))
    if (fieldNumber(f, ' ')) return false;
  return true;
}

std::string lineText(int n) { return "line " + std::to_string(n); }

// A field as a message shows it: cut (at a character's start) so that a
// huge one does not fill the screen.
std::string shownField(const std::string& f) {
  constexpr std::size_t kShown = 60;
  if (f.size() <= kShown) return f;
  // Bytes of the form 10xxxxxx continue a UTF-8 character. When byte 60 is one, the cut moves back
  // to that character's first byte and the character is left out whole.
  std::size_t cut = kShown;
  while (cut > 0 && (static_cast<unsigned char>(f[cut]) & 0xC0) == 0x80) --cut;
  return f.substr(0, cut) + "... (" + std::to_string(f.size()) + " characters)";
}

// ---- DXF ----------------------------------------------------------------------

struct Polyline {
  std::string layer;
  std::vector<SurveyPoint> points;
};

// Collects the polylines of the drawing's entities (those inside block
// definitions are left out): an LWPOLYLINE arrives as the polyline and its
// vertices, a POLYLINE as the polyline, its VERTEX entities and a SEQEND.
class PolylineCollector : public DL_CreationAdapter {
 public:
  std::vector<Polyline> polylines;

  // dxflib calls these methods in the order of the drawing. addPolyline decides whether the
  // vertices that follow are kept, so the vertices of a polyline in a block are dropped instead of
  // joining the last polyline collected.
  void addBlock(const DL_BlockData&) override {
    inBlock_ = true;
    open_ = false;
  }
  void endBlock() override { inBlock_ = false; }
  void addPolyline(const DL_PolylineData&) override {
    open_ = !inBlock_;
    if (open_) polylines.push_back({getAttributes().getLayer(), {}});
  }
  void addVertex(const DL_VertexData& data) override {
    // Besides leaving out block vertices, this keeps back() from being called on an empty list.
    if (!open_) return;
    std::vector<SurveyPoint>& pts = polylines.back().points;
    // Vertices are numbered from 1 within their polyline; readProfileDxf names these places
    // "vertex". The z value is not kept.
    pts.push_back({data.x, data.y, static_cast<int>(pts.size()) + 1});
  }
  void endSequence() override { open_ = false; }

 private:
  bool inBlock_ = false;
  bool open_ = false;  // the vertices that arrive are the last polyline's
};

// Upper and lower case count as equal, so "Ground" matches "GROUND". The casts are needed because
// tolower is undefined for negative char values.
bool sameLayer(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char c, char d) {
           return std::tolower(static_cast<unsigned char>(c)) == std::tolower(static_cast<unsigned char>(d));
         });
}

std::string baseName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The name alone decides how a profile is read; the contents are not looked at.
bool endsWithDxf(const std::string& path) {
  if (path.size() < 4) return false;
  std::string ext = path.substr(path.size() - 4);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".dxf";
}

}  // namespace

namespace {

// UTF-16 text (with its byte-order mark) as UTF-8; other text as it is. A
// NUL byte anywhere else is no text of a profile: false with the reason.
bool asUtf8(std::string_view text, std::string& out, std::string& error) {
  // The mark gives the byte order: FF FE puts the low byte first, FE FF the high byte. Text with
  // neither mark is copied unchanged, including a UTF-8 mark, which readProfileText removes.
  const bool le = text.substr(0, 2) == "\xFF\xFE", be = text.substr(0, 2) == "\xFE\xFF";
  if (!le && !be) {
    if (text.find('\0') != std::string_view::npos) {
      error = "the file holds NUL bytes: it is not text (or UTF-16 without its byte-order mark); save it as UTF-8 text";
      return false;
    }
    out.assign(text);
    return true;
  }
  out.clear();
  // Starts after the two bytes of the mark and takes one 16-bit unit at a time; an odd byte at the
  // end is ignored.
  for (std::size_t i = 2; i + 1 < text.size(); i += 2) {
    const auto lo = static_cast<unsigned char>(text[i + (le ? 0 : 1)]), hi = static_cast<unsigned char>(text[i + (le ? 1 : 0)]);
    std::uint32_t c = lo | (hi << 8);
    if (c >= 0xD800 && c < 0xDC00 && i + 3 < text.size()) {  // a surrogate pair
      const auto lo2 = static_cast<unsigned char>(text[i + 2 + (le ? 0 : 1)]);
      const auto hi2 = static_cast<unsigned char>(text[i + 2 + (le ? 1 : 0)]);
      const std::uint32_t d = lo2 | (hi2 << 8);
      if (d >= 0xDC00 && d < 0xE000) {
        // Each half of the pair carries ten bits. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
        // 0x1F600. The extra step over the second half keeps it from being read again as a
        // character of its own.
        c = 0x10000 + ((c - 0xD800) << 10) + (d - 0xDC00);
        i += 2;
      }
    }
    if (c == 0) {
      error = "the file holds a NUL character; save it as UTF-8 text";
      return false;
    }
    // The size of c decides between one and four UTF-8 bytes. U+00E9 takes two: 0xC0 | 3 = C3 and
    // 0x80 | 0x29 = A9.
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return true;
}

struct DataLine {
  int lineNo = 0;
  std::vector<std::string> fields;
};

}  // namespace

// Works in two passes: the lines are first split into fields, then chooseSurveyColumns picks the
// columns from the header names and the numbers under them, and only then are points made. After a
// failure out may hold the points of the lines before the bad one, so callers must go by the
// result.
bool readProfileText(std::string_view raw, SurveyProfile& out, std::string& error) {
  out.points.clear();
  out.materials.clear();
  out.remarks.clear();
  out.placeName = "line";
  std::string utf8;
  if (!asUtf8(raw, utf8, error)) return false;
  std::string_view text = utf8;
  // Left in place, the mark would stick to the first field and keep it from reading as a number.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark
  char sep = 0;
  std::string header;
  bool first = true;
  std::vector<DataLine> lines;
  forEachContentLine(text, [&](int lineNo, std::string_view line) {
    // Only the first content line can be a header. It is kept aside and does not choose the
    // separator, as its words may be separated differently from the numbers.
    if (first) {
      first = false;
      if (isHeader(line)) {
        header = line;
        return;
      }
    }
    // The first data line sets the separator for the whole file; 0 means that none has been chosen
    // yet.
    if (!sep) sep = separatorOf(line);
    lines.push_back({lineNo, split(line, sep)});
  });
  // The columns, by the header and what the lines hold.
  std::vector<std::string> names;
  // A header such as "x y" above lines like "1;2" gives a single name when split at the semicolon,
  // so it is split again at blanks. Without data lines sep is still 0 and there are no names.
  if (!header.empty() && sep) {
    names = split(header, sep);
    if (names.size() < 2) names = split(header, kBlanks);
  }
  // The fields are turned from lines into columns, one for each header name. A line too short for
  // a column adds an empty value, so that entry i of every column belongs to data line i. Without
  // a header there are no columns.
  std::vector<std::vector<std::optional<double>>> columns(names.size());
  for (const DataLine& d : lines)
    for (std::size_t c = 0; c < columns.size(); ++c)
      columns[c].push_back(c < d.fields.size() ? fieldNumber(d.fields[c], sep) : std::nullopt);
  ColumnChoice choice;
  if (!chooseSurveyColumns(names, columns, choice, error)) return false;
  const std::size_t xcol = choice.x, ycol = choice.y;
  if (!choice.remark.empty()) out.remarks.push_back("Columns: " + choice.remark);
  for (const DataLine& d : lines) {
    const std::vector<std::string>& fields = d.fields;
    // With x in column index 0 and y in index 2, a line needs three fields. Extra fields do no
    // harm.
    const std::size_t need = std::max(xcol, ycol) + 1;
    if (fields.size() < need) {
      // Tells a line with too few values from one that holds no numbers at all, such as a note,
      // for the message.
      bool any = false;
      for (const std::string& f : fields) any = any || fieldNumber(f, sep).has_value();
      error = lineText(d.lineNo) + (any ? " has " + std::to_string(fields.size()) + " value" +
                                              (fields.size() == 1 ? "" : "s") + "; x is taken from column " +
                                              std::to_string(xcol + 1) + " and y from column " +
                                              std::to_string(ycol + 1)
                                        : " holds no numbers");
      return false;
    }
    const std::optional<double> x = fieldNumber(fields[xcol], sep), y = fieldNumber(fields[ycol], sep);
    if (!x || !y) {
      const std::size_t bad = !x ? xcol : ycol;
      error = lineText(d.lineNo) + ": \"" + shownField(fields[bad]) + "\" in column " + std::to_string(bad + 1) +
              " (" + (!x ? "x" : "y") + ") is not a number";
      return false;
    }
    out.points.push_back({*x, *y, d.lineNo});
    // When a material column was chosen, each point gets an entry, empty if the line is too short,
    // so that materials[i] stays with points[i].
    if (choice.material)
      out.materials.push_back(*choice.material < fields.size() ? unquoted(fields[*choice.material]) : std::string());
  }
  if (out.points.empty()) {
    error = "the file holds no numbers: a profile needs lines of x and y";
    return false;
  }
  return true;
}

// Takes the first polyline on the layer, or the first of all when layer is empty. scanDxf must
// come before dxflib, which is given only text that has passed the check.
bool readProfileDxf(std::string_view bytes, const std::string& layer, SurveyProfile& out, std::string& error) {
  out.points.clear();
  out.materials.clear();
  out.remarks.clear();
  out.placeName = "vertex";
  std::vector<DxfPolylineFacts> facts;
  if (!scanDxf(bytes, facts, error)) return false;
  PolylineCollector collector;
  auto dxf = std::make_unique<DL_Dxf>();
  std::istringstream stream{std::string(bytes)};
  if (!dxf->in(stream, &collector)) {
    error = "the drawing cannot be read";
    return false;
  }
  for (std::size_t i = 0; i < collector.polylines.size(); ++i) {
    const Polyline& pl = collector.polylines[i];
    if (!layer.empty() && !sameLayer(pl.layer, layer)) continue;
    out.points = pl.points;
    // Facts and polylines are matched by position, as both follow the order of the drawing and
    // leave out blocks. If their numbers differ, the positions prove nothing and no facts are
    // used.
    if (facts.size() == collector.polylines.size()) {
      const DxfPolylineFacts& f = facts[i];
      // Drawn with the extrusion (0, 0, -1), the polyline's x runs the other way.
      if (f.mirrored) {
        for (SurveyPoint& q : out.points) q.x = -q.x;
        out.remarks.push_back("The polyline at line " + std::to_string(f.line) +
                              " is drawn from below (extrusion 0, 0, -1): its x is turned round");
      }
      if (f.bulges)
        out.remarks.push_back("The polyline at line " + std::to_string(f.line) +
                              " has arcs (bulges); the profile joins its vertices with straight lines");
    }
    return true;
  }
  // With an empty layer the loop returns at the first polyline, so getting here means there was
  // none.
  if (collector.polylines.empty() || layer.empty()) {
    error = "the drawing has no LWPOLYLINE or POLYLINE";
    return false;
  }
  // Lists each layer name once, in the order of the drawing, so that the user can pick one. Names
  // that differ only in case are listed separately.
  std::vector<std::string> layers;
  for (const Polyline& pl : collector.polylines)
    if (std::find(layers.begin(), layers.end(), pl.layer) == layers.end()) layers.push_back(pl.layer);
  error = "the drawing has no polyline on layer \"" + layer + "\"; its polylines are on ";
  for (std::size_t i = 0; i < layers.size(); ++i) error += (i ? ", \"" : "\"") + layers[i] + "\"";
  return false;
}

bool readProfileBytes(const std::string& name, std::string_view bytes, const std::string& layer, SurveyProfile& out,
                      std::string& error) {
  // Both readers reset the other members of out but leave source alone, so it can be set before
  // they run.
  out.source = baseName(name);
  const bool drawing = endsWithDxf(name);
  if (!drawing && !layer.empty()) {
    error = "a layer can be chosen only in a DXF drawing";
    return false;
  }
  return drawing ? readProfileDxf(bytes, layer, out, error) : readProfileText(bytes, out, error);
}

namespace {

bool readProfileFileInto(const std::string& path, const std::string& layer, SurveyProfile& out, std::string& bytes,
                         std::string& error) {
  // readProfileBytes makes the same test; making it here first means no file is read for a request
  // that must fail.
  if (!endsWithDxf(path) && !layer.empty()) {
    error = "a layer can be chosen only in a DXF drawing";
    return false;
  }
  if (!readWholeFile(path, kMaxProfileFileBytes, bytes, error)) {
    // This depends on the wording of readWholeFile's message: if its beginning changes, the added
    // words no longer appear.
    if (error.starts_with("the file is larger")) error += ", the most a profile may be";
    return false;
  }
  return readProfileBytes(path, bytes, layer, out, error);
}

}  // namespace

bool readProfileFile(const std::string& path, const std::string& layer, SurveyProfile& out, std::string& error) {
  std::string bytes;
  return readProfileFileInto(path, layer, out, bytes, error);
}

// Reads the file and, only if that worked, prepares the import. bytes may be null; otherwise it
// receives the file's contents on success and is left untouched on failure. The reason for a
// failure is kept behind a text naming the path.
bool importProfile(const std::string& path, const std::string& layer, ProfileImport& out, std::string& error,
                   std::string* bytes) {
  SurveyProfile profile;
  std::string read;
  if (readProfileFileInto(path, layer, profile, read, error) && prepareProfileImport(profile, out, error)) {
    if (bytes) *bytes = std::move(read);
    return true;
  }
  error = "The profile could not be imported from " + path + ": " + error;
  return false;
}

// The same import for contents already in memory. No file is opened: name serves to choose the
// reader, to label the profile and to word the message.
bool importProfileBytes(const std::string& name, std::string_view bytes, const std::string& layer,
                        ProfileImport& out, std::string& error) {
  SurveyProfile profile;
  if (readProfileBytes(name, bytes, layer, profile, error) && prepareProfileImport(profile, out, error)) return true;
  error = "The profile could not be imported from " + name + ": " + error;
  return false;
}

}  // namespace cragwend
