// SPDX-License-Identifier: GPL-3.0-or-later
// Edits of cragwend-run; see edits.h.
#include "edits.h"

#include <array>
#include <charconv>
#include <algorithm>
#include <sstream>
#include <optional>
#include <utility>

#include "base/number_text.h"
#include "editors/analysis_points_editor.h"
#include "files/companion_file.h"
#include "editors/coefficients_editor.h"
#include "editors/field_checks.h"
#include "editors/nets_editor.h"
#include "editors/rock_shape_editor.h"
#include "editors/rock_types_editor.h"
#include "editors/slope_editor.h"
#include "editors/start_position_editor.h"
#include "model/project.h"
#include "model/rock_body.h"
#include "options.h"
#include "run/confirm_groups.h"
#include "run/gather_inputs.h"
#include "run/open_project.h"
#include "run/sources_edit.h"

namespace cragwend::run {

namespace {

// Applies the command line's edits to a project and asks the editors' own OK functions whether the
// result still holds. setField splits WINDOW.FIELD=TEXT, looks the field up in ProjectRecord and
// stores text, ticks a box or clicks an option, while drawRockPolygon plays vertices into the rock
// shape editor as mouse presses. checkEditedGroups is meant for after the edits: it parses the
// same arguments again and presses the OKs on a copy, so the project itself stays as edited. A
// refusal comes back as false with its reason in error.
bool parseInt(std::string_view text, int& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so ptr must have reached the end: "7x"
  // is refused although 7 was read. It takes no leading blank or plus sign either, so " 7" and
  // "+7" fail too.
  return ec == std::errc() && ptr == end && !text.empty();
}

// "Text1(3)" -> name "Text1", index 3; "Optionbox7" -> "Optionbox", 7;
// "Text5" -> "Text5", 0 (no index given).
bool splitName(const std::string& spec, std::string& name, int& index) {
  // Index 0 tells the callers that no index was written; setField and editedField each decide what
  // that means.
  index = 0;
  const size_t open = spec.find('(');
  if (open == std::string::npos) {
    name = spec;
    // 9 is the length of "Optionbox", so the bare name keeps index 0, while "Optionbox7x" fails in
    // parseInt.
    if (name.rfind("Optionbox", 0) == 0 && name.size() > 9) {
      if (!parseInt(std::string_view(name).substr(9), index)) return false;
      name = "Optionbox";
    }
    return true;
  }
  if (spec.back() != ')') return false;
  name = spec.substr(0, open);
  // For "Text1(3)" open is 5 and the size 8, so one character from position 6 is parsed. "Text1()"
  // leaves an empty piece, which parseInt refuses.
  return parseInt(std::string_view(spec).substr(open + 1, spec.size() - open - 2), index);
}

// Gives the preset number that choosePreset takes for the four net options; any other option field
// gives 0.
int netPreset(FieldId f) {
  namespace fn = field::frmnets;
  if (f == fn::Option025) return 1;
  if (f == fn::option075) return 2;
  if (f == fn::option150) return 3;
  if (f == fn::Option1) return 4;
  return 0;
}

bool setCount(Project& p, const std::string& text, std::string& error) {
  int n = -1;
  if (!parseInt(text, n) || n < 0 || n > 5) {
    error = "frmanalysispoints.nanalysis takes a count button from 0 to 5, not \"" + text + "\"";
    return false;
  }
  setAnalysisCount(p, n);
  return true;
}

// The field of a --set edit, when it names one.
std::optional<std::pair<FieldId, int>> editedField(const std::string& assignment) {
  const size_t eq = assignment.find('='), dot = assignment.find('.');
  // A dot behind the equals sign belongs to the value: "abc=1.5" has its equals sign at 3 and its
  // dot at 5, so it names no field.
  if (eq == std::string::npos || dot == std::string::npos || dot > eq) return std::nullopt;
  std::string name;
  int index = 0;
  if (!splitName(assignment.substr(dot + 1, eq - dot - 1), name, index)) return std::nullopt;
  const auto f = ProjectRecord::find(assignment.substr(0, dot), name);
  if (!f) return std::nullopt;
  // A missing index counts as 1, as setField takes it for a field with one entry, so the pair can
  // be compared with the field and index of a Verdict.
  return std::make_pair(*f, index == 0 ? 1 : index);
}

// A plain copy of what the editors' OK reads, without change handling.
void copyForChecks(const Project& from, Project& to) {
  copyRecordInputs(from, to);
  to.run.slope = from.run.slope;
  to.run.rock = from.run.rock;
}

// The option of the present rocktype is clicked before OK is pressed. On the copy made for the
// checks this works because copyForChecks brings run.rock along.
Verdict okRockShapeGroup(Project& p) {
  clickRockOption(p, p.run.rock.rocktype);
  return okRockTypes(p);
}

// The groups in the order --confirm presses their OK: datastatus entry,
// window, OK.
struct GroupCheck {
  // Used as an index into datastatus and into the eight entries of touched, so it must stay from 1
  // to 7.
  int group;
  Window window;
  Verdict (*ok)(Project&);
};
// The order is that of the OKs, not of the group numbers, and it also decides which refusal is
// reported when several groups would fail.
const GroupCheck kGroupChecks[] = {
    {1, Window::frmcoordinates, okSlope},
    {2, Window::frmcoefficients, okRestitution},
    {7, Window::frmcoefficients2, okRollingFriction},
    {3, Window::frmrocktypes, okRockShapeGroup},
    {5, Window::frmstartposition, okStartPosition},
    {6, Window::frmanalysispoints, okAnalysisPoints},
    {4, Window::frmnets, okNets},
};

}  // namespace

bool setField(Project& p, const std::string& assignment, std::string& error) {
  // Tested before the general split because these assignments go to p.sources and have their own
  // status instead of a field of the record.
  if (isSourcesAssignment(assignment)) {
    if (!setSourcesField(p.sources, assignment, error)) return false;
    p.sourcesstatus = 0;  // to be confirmed again
    return true;
  }
  const size_t eq = assignment.find('=');
  const size_t dot = assignment.find('.');
  if (eq == std::string::npos || dot == std::string::npos || dot > eq) {
    error = "\"" + assignment + "\" is not WINDOW.FIELD=TEXT";
    return false;
  }
  const std::string window = assignment.substr(0, dot);
  // For "W.Text1(3)=2.5" the dot is at 1 and the equals sign at 10, so 8 characters from position
  // 2 give "Text1(3)". The first equals sign ends the name; later ones stay in the text.
  const std::string fieldSpec = assignment.substr(dot + 1, eq - dot - 1);
  const std::string text = assignment.substr(eq + 1);
  // Taken before the lookup because the count is held in the record beside the numbered fields and
  // is set by its own button.
  if (window == "frmanalysispoints" && fieldSpec == "nanalysis") return setCount(p, text, error);

  std::string name;
  int index = 0;
  const auto f = splitName(fieldSpec, name, index) ? ProjectRecord::find(window, name) : std::nullopt;
  if (!f) {
    error = "there is no field " + window + "." + fieldSpec;
    return false;
  }
  const FieldInfo& info = fieldInfo(*f);
  // Only a field with a single entry may go without an index. One with several keeps 0 here and is
  // refused by the range check below.
  if (index == 0 && info.count == 1) index = 1;
  if (index < 1 || index > info.count) {
    error = window + "." + name + (info.count == 1 ? " takes no index" : " needs an index from 1 to " +
                                                                              std::to_string(info.count));
    return false;
  }
  if (info.kind == FieldKind::Text) {
    // The text is not judged here; checkEditedGroups does that once the edits are in, so fields
    // that depend on each other can be set in any order.
    p.record.setText(*f, index, text);
    return true;
  }
  if (info.kind == FieldKind::Check) {
    if (text != "0" && text != "1") {
      error = window + "." + fieldSpec + " is a check box: 1 ticks it, 0 unticks it";
      return false;
    }
    p.record.setChecked(*f, index, text == "1");
    return true;
  }
  // An option button is chosen by a click; nothing unchooses it but another.
  if (text != "1") {
    error = window + "." + fieldSpec + " is an option: 1 chooses it";
    return false;
  }
  if (*f == field::frmrocktypes::Optionbox)
    clickRockOption(p, index);
  else
    choosePreset(p, index, netPreset(*f));
  return true;
}

bool drawRockPolygon(Project& p, const std::string& vertices, std::vector<Message>& notes, std::string& error) {
  std::vector<std::pair<float, float>> points;
  std::istringstream in(vertices);
  std::string pair;
  // Every vertex is parsed before the first click, so malformed text leaves the drawing as it was.
  // Blanks separate vertices: "0,0 4,0 4,3" gives three, but "1, 0" falls into two words and is
  // refused.
  while (in >> pair) {
    const size_t comma = pair.find(',');
    const auto x = comma == std::string::npos ? std::nullopt : strictNumber(pair.substr(0, comma));
    const auto y = comma == std::string::npos ? std::nullopt : strictNumber(pair.substr(comma + 1));
    if (!x || !y) {
      error = "\"" + pair + "\" is not a vertex x,y";
      return false;
    }
    points.emplace_back(static_cast<float>(*x), static_cast<float>(*y));
  }
  if (points.empty()) {
    error = "no vertices given";
    return false;
  }
  // A polygon given here always starts a new drawing: the first choice of
  // "User Defined" does so itself, a later one through the editor's "New".
  const bool alreadyDrawn = p.run.rock.rocktype == 14;
  // alreadyDrawn has to be read before this click, which chooses type 14 in either case.
  clickRockOption(p, 14);
  if (alreadyDrawn) startNewDrawing(p);
  for (const auto& [x, y] : points) {
    for (const Message& m : pressOnRock(p, x, y, true)) {
      // The editor's refusals carry the information icon; the note that
      // one more point may be added does not.
      if (m.information) {
        error = m.text;
        return false;
      }
      notes.push_back(m);
    }
  }
  const Verdict v = closeLoop(p);
  if (!v.done) {
    error = v.message.text;
    return false;
  }
  return true;
}

bool confirmAll(Project& p, std::string& error) {
  const Verdict v = confirmEveryGroup(p);
  if (!v.done) error = v.message.text;
  return v.done;
}

// After edits of the sources and rocks, they must be what a project file
// can hold and open again: the edit that last touched the entry at fault
// is named.
bool checkEditedSources(const Project& p, const std::vector<Edit>& edits, std::string& error) {
  const Edit* last = nullptr;
  for (const Edit& e : edits)
    if (e.kind == Edit::Kind::Set && isSourcesAssignment(e.argument)) last = &e;
  if (!last) return true;
  const std::string why = companionProblem(CompanionData{p.sources, p.record.text(field::frmadvanced::txtseed), false});
  if (why.empty()) return true;
  const std::string entry = why.substr(0, why.find_first_of(".:"));
  for (const Edit& e : edits)
    if (e.kind == Edit::Kind::Set && e.argument.rfind(entry, 0) == 0) last = &e;
  error = "--set " + last->argument + ": the sources and rock types would not open again: " + why;
  return false;
}

bool checkEditedGroups(const Project& p, const std::vector<Edit>& edits, std::string& error) {
  if (!checkEditedSources(p, edits, error)) return false;
  std::array<bool, 8> touched{};
  std::vector<std::pair<std::string, std::pair<FieldId, int>>> fields;
  for (const Edit& e : edits) {
    if (e.kind != Edit::Kind::Set) continue;
    const auto f = editedField(e.argument);
    if (!f) continue;
    fields.emplace_back(e.argument, *f);
    const Window w = fieldInfo(f->first).window;
    // The advanced options' numbers and "NIT" (the run window's other
    // fields are a check box and a free text).
    if ((w == Window::frmadvanced && !(f->first == field::frmadvanced::txtseed)) || f->first == field::Form1::Text24) {
      if (auto v = notNumberRefusal(p.record, f->first, f->second, "The value must be a number")) {
        error = "--set " + e.argument + ": " + v->message.text;
        return false;
      }
    }
    for (const GroupCheck& g : kGroupChecks)
      if (g.window == w) touched[static_cast<size_t>(g.group)] = true;
  }
  // The regions in use and the start position follow the slope; the start
  // position follows the rock.
  if (touched[1]) touched[2] = touched[7] = touched[5] = true;
  if (touched[3]) touched[5] = true;
  if (std::none_of(touched.begin(), touched.end(), [](bool t) { return t; })) return true;

  OpenProject copy;
  copyForChecks(p, copy);
  for (const GroupCheck& g : kGroupChecks) {
    if (!touched[static_cast<size_t>(g.group)] || p.datastatus(g.group) != kConfirmed) continue;
    const Verdict v = g.ok(copy);
    if (v.done) continue;
    std::string edit = "the edits";
    for (const auto& [argument, f] : fields)
      if (v.namesField() && f.first.id == v.field && f.second == v.fieldIndex) edit = "--set " + argument;
    error = edit + ": " + (v.hasMessage() ? v.message.text : "the editor's OK refuses the change");
    return false;
  }
  return true;
}

}  // namespace cragwend::run
