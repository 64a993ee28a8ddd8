// SPDX-License-Identifier: GPL-3.0-or-later
// The open project's data: the record of field texts, the completeness
// flags, the run state, the last run's results, every plot surface, the
// editors' view state and the random generator. Every core operation takes
// it explicitly.
//
// A Project on its own would not react to field changes, so only OpenProject
// (the run layer), which wires the core's change handling to its record,
// makes one: the program, the runner and the tests open an OpenProject.
#pragma once

#include <vector>

#include "base/host.h"
#include "base/random.h"
#include "model/analysis_summary.h"
#include "model/design_record.h"
#include "model/editor_views.h"
#include "model/project_record.h"
#include "model/rock_results.h"
#include "model/rock_sources.h"
#include "model/run_state.h"
#include "model/surfaces.h"

namespace cragwend {

struct Project {
  Project(const Project&) = delete;
  Project& operator=(const Project&) = delete;
  virtual ~Project() = default;

  ProjectRecord record;
  Datastatus datastatus;
  // Sources and rock populations (the companion file), and their own
  // completeness flag beside the seven of the project file: 10 confirmed.
  SourcesAndRocks sources;
  int16 sourcesstatus = 0;
  std::vector<RockDraw> rockdraws;  // what each rock of the last run drew, [k - 1]; empty without sources or rocks
  RunState run;
  RockResults results;
  AnalysisSummary summary;
  DesignRecord design;  // net events of the run, and the design outputs of the last run
  Surfaces surfaces;
  // A run ends by drawing its rocks on the run window's plot; a batch run,
  // which shows no window (its pictures are drawn for their files), does not.
  bool drawsRunPlot = true;
  EditorViews views;
  UniformRandom rng;

  Host& host() { return host_ ? *host_ : nullHost_; }
  void setHost(Host* host) { host_ = host; }

 protected:
  // Only an OpenProject is made: a project whose record changes without the
  // core's change handling would show stale previews. host may be null:
  // messages are dropped.
  explicit Project(Host* host = nullptr);

 private:
  Host* host_;
  NullHost nullHost_;
};

}  // namespace cragwend
