// The open project: the record of field texts, the completeness flags, the
// run state, the last run's results, every plot surface and the engine's
// random generator. The program has exactly one; every core operation takes
// it explicitly.
#pragma once

#include "editors/editor_views.h"
#include "engine/random.h"
#include "model/host.h"
#include "model/project_record.h"
#include "model/rock_results.h"
#include "model/run_state.h"
#include "model/surfaces.h"
#include "results/analysis_summary.h"
#include "results/design_record.h"

namespace cragwend {

struct Project {
  // Wires the record's change notification to the core change handling
  // (previews, presets, grid spacing). host may be null: messages are dropped.
  explicit Project(Host* host = nullptr);
  Project(const Project&) = delete;
  Project& operator=(const Project&) = delete;
  ~Project();

  ProjectRecord record;
  Datastatus datastatus;
  RunState run;
  RockResults results;
  AnalysisSummary summary;
  DesignRecord design;  // net events of the run, and the design outputs of the last run
  Surfaces surfaces;
  EditorViews views;
  UniformRandom rng;

  Host& host() { return host_ ? *host_ : nullHost_; }
  void setHost(Host* host) { host_ = host; }

 private:
  Host* host_;
  NullHost nullHost_;
  int listener_ = 0;
};

// Runs the core's own handling of a field change: called for every change of
// a text of the record, typed or set by the program.
void onFieldChanged(Project& p, FieldId f, int index);

}  // namespace cragwend
