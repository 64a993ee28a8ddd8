// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo of the edits to a project, across every editor: the field
// texts of the record, the drawn rock and the sources and rocks.
//
// The history watches the record and keeps its own copy of every text, so a
// change is known with the text it replaced. What changes between two
// boundaries is one step; the program sets a boundary when the event that
// made the changes is done (a key, a click), so a button that rewrites fifty
// rows is undone at once. Typing into one field makes a step per key; those
// merge into one step for the field until the focus moves on. The drawn rock
// and the sources and rocks are compared with their copies at each
// boundary.
//
// An undo or redo rewrites the texts through the record, as typing would, so
// every preview follows. The groups whose fields it changes are no longer
// what their OK confirmed: their flags drop to "to be confirmed again"
// (a slope change takes the groups that depend on it along, as the toolbar's
// "Slope Details" does). The sources and rocks take back the confirmation
// they had.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/fields.h"
#include "model/rock_sources.h"

namespace cragwend {

struct Project;

class ProjectHistory {
 public:
  explicit ProjectHistory(Project& p);
  ~ProjectHistory();
  ProjectHistory(const ProjectHistory&) = delete;
  ProjectHistory& operator=(const ProjectHistory&) = delete;

  // Forgets every step: the project as it stands is where undo stops, and
  // it is unmodified (a new or an opened project).
  void reset();
  // What changed since the last boundary becomes a step.
  void closeStep();
  // The next step does not merge into the last (the focus moved).
  void breakMerge() { mergeable_ = false; }
  // While held, boundaries close nothing: a drag of many moves is one step.
  void hold(bool on) { held_ = on; }

  bool canUndo() const { return done_ > 0; }
  bool canRedo() const { return done_ < steps_.size(); }
  // "Undo change to the slope co-ordinates", "" when there is none.
  std::string undoText() const;
  std::string redoText() const;
  bool undo();
  bool redo();

  // The project was saved as it stands.
  void markSaved();
  // Whether it differs from what was saved, opened or created.
  bool modified() const;
  // Grows with every step, undo and redo.
  int revision() const { return revision_; }

 private:
  struct Change {
    FieldId field;
    int index;
    std::string before, after;
  };
  // The record's items that are no field text.
  struct Extras {
    std::array<float, 31> xrockdraw{}, yrockdraw{};
    std::int16_t rockloopclosed = 0, nanalysis = 0;
    friend bool operator==(const Extras&, const Extras&) = default;
  };
  struct SourcesState {
    SourcesAndRocks sources;
    std::int16_t status = 0;
    friend bool operator==(const SourcesState&, const SourcesState&) = default;
  };
  struct Step {
    std::vector<Change> changes;
    bool extrasChanged = false;
    Extras extrasBefore, extrasAfter;
    bool sourcesChanged = false;
    SourcesState sourcesBefore, sourcesAfter;
    bool empty() const { return changes.empty() && !extrasChanged && !sourcesChanged; }
  };

  void fieldChanged(FieldId f, int index);
  Extras extras() const;
  void setExtras(const Extras& e);
  SourcesState sourcesState() const;
  void apply(const Step& s, bool forward);
  std::string stepText(const Step& s) const;
  void mirrorRecord();

  Project& p_;
  int listener_ = 0;
  bool applying_ = false;
  bool held_ = false;
  std::vector<std::vector<std::string>> mirror_;  // [field][index]
  Extras extras_;
  SourcesState sources_;
  Step open_;
  std::vector<Step> steps_;
  size_t done_ = 0;
  // The number of steps done when the project was last saved, opened or
  // created; -1 once that state cannot be reached by undo or redo.
  long saved_ = 0;
  bool mergeable_ = false;
  int revision_ = 0;
};

}  // namespace cragwend
