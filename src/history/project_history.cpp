// SPDX-License-Identifier: GPL-3.0-or-later
// Project history; see project_history.h.
#include "history/project_history.h"

#include <algorithm>

#include "editors/slope_editor.h"
#include "model/input_groups.h"
#include "model/project.h"

namespace cragwend {

namespace {

// The limit keeps a long session's history in bounds; the oldest steps go.
constexpr size_t kMaxSteps = 500;

// Supplies the ending of the undo and redo texts. stepText passes the window of a step's first
// changed field; a window without its own case here reads as "the project".
const char* windowWords(Window w) {
  switch (w) {
    case Window::frmcoordinates: return "the slope co-ordinates";
    case Window::frmcoefficients: return "the restitution coefficients";
    case Window::frmcoefficients2: return "the rolling and friction coefficients";
    case Window::frmrocktypes: return "the rock shape";
    case Window::frmrockshape: return "the drawn rock";
    case Window::frmstartposition: return "the start position";
    case Window::frmanalysispoints: return "the analysis points";
    case Window::frmnets: return "the nets";
    case Window::frmadvanced: return "the advanced options";
    case Window::Form1: return "the run settings";
    default: return "the project";
  }
}

}  // namespace

// The listener holds this object's address and the destructor goes through p_, so the project has
// to outlive its history. reset() then takes the first copies, against which later changes are
// compared.
ProjectHistory::ProjectHistory(Project& p) : p_(p) {
  listener_ = p_.record.addListener([this](FieldId f, int i) { fieldChanged(f, i); });
  reset();
}

ProjectHistory::~ProjectHistory() { p_.record.removeListener(listener_); }

// Field indexes start at 1, so slot 0 of each row stays an unused empty string: a field with count
// 3 gets four slots, and index i is used without an offset.
void ProjectHistory::mirrorRecord() {
  mirror_.assign(kFieldCount, {});
  for (std::uint16_t f = 0; f < kFieldCount; ++f) {
    const int n = fieldInfo(FieldId{f}).count;
    mirror_[f].assign(static_cast<size_t>(n) + 1, std::string());
    for (int i = 1; i <= n; ++i) mirror_[f][static_cast<size_t>(i)] = p_.record.text(FieldId{f}, i);
  }
}

// The copies are taken afresh before the steps go, so the next boundary compares with the project
// as it stands now. done_ and saved_ both become 0, which is what makes modified() false.
void ProjectHistory::reset() {
  mirrorRecord();
  extras_ = extras();
  sources_ = sourcesState();
  open_ = Step{};
  steps_.clear();
  done_ = 0;
  saved_ = 0;
  mergeable_ = false;
  ++revision_;
}

ProjectHistory::Extras ProjectHistory::extras() const {
  Extras e;
  e.xrockdraw = p_.record.xrockdraw;
  e.yrockdraw = p_.record.yrockdraw;
  e.rockloopclosed = p_.record.rockloopclosed;
  e.nanalysis = p_.record.nanalysis;
  return e;
}

void ProjectHistory::setExtras(const Extras& e) {
  p_.record.xrockdraw = e.xrockdraw;
  p_.record.yrockdraw = e.yrockdraw;
  p_.record.rockloopclosed = e.rockloopclosed;
  p_.record.nanalysis = e.nanalysis;
}

ProjectHistory::SourcesState ProjectHistory::sourcesState() const { return SourcesState{p_.sources, p_.sourcesstatus}; }

void ProjectHistory::fieldChanged(FieldId f, int index) {
  // Writes made by apply() are skipped because it updates the mirror itself; recording them would
  // turn an undo into a new step. The range checks keep an unknown field or index out of the
  // mirror.
  if (applying_ || f.id >= mirror_.size() || index < 1 || static_cast<size_t>(index) >= mirror_[f.id].size()) return;
  std::string& known = mirror_[f.id][static_cast<size_t>(index)];
  const std::string& now = p_.record.text(f, index);
  if (known == now) return;
  // A field changed twice within one step keeps the text it had first.
  auto it = std::find_if(open_.changes.begin(), open_.changes.end(),
                         [&](const Change& c) { return c.field == f && c.index == index; });
  // With "5" changed to "57" and back to "5" in one step, the entry ends with before and after
  // both "5", and closeStep() drops it.
  if (it != open_.changes.end()) it->after = now;
  else open_.changes.push_back(Change{f, index, known, now});
  known = now;
}

// While held, the changes stay in open_ and go on collecting until a later call closes them
// together.
void ProjectHistory::closeStep() {
  if (applying_ || held_) return;
  const Extras e = extras();
  // No listener reports these items, so a change shows up here as a difference from the last copy.
  // The copy moves on at once, or the next boundary would record the same change again.
  if (!(e == extras_)) {
    open_.extrasChanged = true;
    open_.extrasBefore = extras_;
    open_.extrasAfter = e;
    extras_ = e;
  }
  const SourcesState s = sourcesState();
  if (!(s == sources_)) {
    open_.sourcesChanged = true;
    open_.sourcesBefore = sources_;
    open_.sourcesAfter = s;
    sources_ = s;
  }
  std::erase_if(open_.changes, [](const Change& c) { return c.before == c.after; });
  if (open_.empty()) return;
  // Redo has nothing to go back to once a new edit is made.
  if (done_ < steps_.size()) {
    // The saved state lay among the redo steps about to be cut: with saved_ 5 and done_ 3, nothing
    // can lead back to it. A saved_ of 3 or less survives.
    if (saved_ > static_cast<long>(done_)) saved_ = -1;
    steps_.resize(done_);
  }
  // Keys typed into one field: one step for the field.
  const bool oneField = open_.changes.size() == 1 && !open_.extrasChanged && !open_.sourcesChanged;
  // A merge leaves done_ as it is. Merging into the step that was saved would therefore let
  // modified() answer false after an edit, so a new step is started there.
  if (mergeable_ && oneField && done_ > 0 && saved_ != static_cast<long>(done_)) {
    Step& last = steps_.back();
    if (last.changes.size() == 1 && !last.extrasChanged && !last.sourcesChanged &&
        last.changes[0].field == open_.changes[0].field && last.changes[0].index == open_.changes[0].index) {
      last.changes[0].after = open_.changes[0].after;
      // Typed back to where it began: no step, and the next key starts one.
      if (last.changes[0].after == last.changes[0].before) {
        steps_.pop_back();
        --done_;
        mergeable_ = false;
      }
      open_ = Step{};
      ++revision_;
      return;
    }
  }
  steps_.push_back(std::move(open_));
  open_ = Step{};
  ++done_;
  mergeable_ = oneField;
  // The redo steps are already cut, so done_ equals the size: 501 becomes 500. saved_ moves down
  // with it; a saved_ of 0 becomes -1, since the state before the dropped step is out of reach.
  if (steps_.size() > kMaxSteps) {
    steps_.erase(steps_.begin());
    --done_;
    saved_ = saved_ > 0 ? saved_ - 1 : -1;
  }
  ++revision_;
}

// Writes one side of a step into the project. It leaves done_ to undo() and redo(), and collects
// the windows it touched so that their flags are lowered after the writing.
void ProjectHistory::apply(const Step& s, bool forward) {
  applying_ = true;
  std::vector<Window> touched;
  // Backwards in reverse order, so a field changed twice ends as it began.
  const auto write = [&](const Change& c) {
    const std::string& text = forward ? c.after : c.before;
    p_.record.setText(c.field, c.index, text);
    // fieldChanged() returns early during apply(), so the mirror has to be set here to stay equal
    // to the record.
    mirror_[c.field.id][static_cast<size_t>(c.index)] = text;
    const Window w = fieldInfo(c.field).window;
    if (std::find(touched.begin(), touched.end(), w) == touched.end()) touched.push_back(w);
  };
  if (forward) std::for_each(s.changes.begin(), s.changes.end(), write);
  else std::for_each(s.changes.rbegin(), s.changes.rend(), write);
  if (s.extrasChanged) {
    extras_ = forward ? s.extrasAfter : s.extrasBefore;
    setExtras(extras_);
    touched.push_back(Window::frmrocktypes);
  }
  if (s.sourcesChanged) {
    sources_ = forward ? s.sourcesAfter : s.sourcesBefore;
    p_.sources = sources_.sources;
    p_.sourcesstatus = sources_.status;
  }
  applying_ = false;
  // What the groups' OK confirmed has changed under them.
  for (Window w : touched) {
    if (w == Window::frmcoordinates) markSlopeForRecheck(p_);
    // Windows outside the groups give no positive number and are passed over. A group that was not
    // confirmed keeps the status it has.
    if (const int g = groupOf(w); g > 0 && p_.datastatus(g) == kConfirmed) p_.datastatus(g) = kRecheck;
  }
  mergeable_ = false;
  ++revision_;
}

// Releases a hold and closes pending edits first, so these are what is undone: with 3 steps done
// and an edit open, closeStep() makes it step 4 and done_ returns to 3.
bool ProjectHistory::undo() {
  held_ = false;
  closeStep();
  if (!canUndo()) return false;
  --done_;
  apply(steps_[done_], false);
  return true;
}

bool ProjectHistory::redo() {
  held_ = false;
  // A pending edit closed here cuts the redo steps, and redo then returns false.
  closeStep();
  if (!canRedo()) return false;
  apply(steps_[done_], true);
  ++done_;
  return true;
}

// A step that spans several windows is named after its first changed field. Without field changes,
// the sources take precedence over the drawn rock.
std::string ProjectHistory::stepText(const Step& s) const {
  if (s.sourcesChanged && s.changes.empty()) return "change to the sources and rocks";
  if (s.changes.empty()) return "change to the drawn rock";
  const Window w = fieldInfo(s.changes.front().field).window;
  return std::string("change to ") + windowWords(w);
}

std::string ProjectHistory::undoText() const { return canUndo() ? "Undo " + stepText(steps_[done_ - 1]) : ""; }
std::string ProjectHistory::redoText() const { return canRedo() ? "Redo " + stepText(steps_[done_]) : ""; }

void ProjectHistory::markSaved() {
  closeStep();
  saved_ = static_cast<long>(done_);
  mergeable_ = false;
  ++revision_;
}

// Saved at step 4, undone to 3, the project counts as modified; redone to 4 it does not. An open
// field edit counts before its step is closed.
bool ProjectHistory::modified() const { return saved_ != static_cast<long>(done_) || !open_.empty(); }

}  // namespace cragwend
