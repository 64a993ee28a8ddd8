// Edits of cragwend-run; see edits.h.
#include "edits.h"

#include <charconv>
#include <sstream>

#include "base/number_text.h"
#include "editors/analysis_points_editor.h"
#include "editors/coefficients_editor.h"
#include "editors/nets_editor.h"
#include "editors/rock_shape_editor.h"
#include "editors/rock_types_editor.h"
#include "editors/slope_editor.h"
#include "editors/start_position_editor.h"
#include "model/project.h"
#include "run/confirm_groups.h"
#include "run/sources_edit.h"
#include "model/rock_body.h"

namespace cragwend::run {

namespace {

bool parseInt(std::string_view text, int& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && !text.empty();
}

// "Text1(3)" -> name "Text1", index 3; "Optionbox7" -> "Optionbox", 7;
// "Text5" -> "Text5", 0 (no index given).
bool splitName(const std::string& spec, std::string& name, int& index) {
  index = 0;
  const size_t open = spec.find('(');
  if (open == std::string::npos) {
    name = spec;
    if (name.rfind("Optionbox", 0) == 0 && name.size() > 9) {
      if (!parseInt(std::string_view(name).substr(9), index)) return false;
      name = "Optionbox";
    }
    return true;
  }
  if (spec.back() != ')') return false;
  name = spec.substr(0, open);
  return parseInt(std::string_view(spec).substr(open + 1, spec.size() - open - 2), index);
}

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

}  // namespace

bool setField(Project& p, const std::string& assignment, std::string& error) {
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
  const std::string fieldSpec = assignment.substr(dot + 1, eq - dot - 1);
  const std::string text = assignment.substr(eq + 1);
  if (window == "frmanalysispoints" && fieldSpec == "nanalysis") return setCount(p, text, error);

  std::string name;
  int index = 0;
  const auto f = splitName(fieldSpec, name, index) ? ProjectRecord::find(window, name) : std::nullopt;
  if (!f) {
    error = "there is no field " + window + "." + fieldSpec;
    return false;
  }
  const FieldInfo& info = fieldInfo(*f);
  if (index == 0 && info.count == 1) index = 1;
  if (index < 1 || index > info.count) {
    error = window + "." + name + (info.count == 1 ? " takes no index" : " needs an index from 1 to " +
                                                                              std::to_string(info.count));
    return false;
  }
  if (info.kind == FieldKind::Text) {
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

}  // namespace cragwend::run
