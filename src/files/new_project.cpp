// SPDX-License-Identifier: GPL-3.0-or-later
// New project; see new_project.h.
#include "files/new_project.h"

#include "editors/rock_shape_editor.h"
#include "model/project.h"

namespace cragwend {

namespace {

// A window comes into being with its default texts without raising the
// change handling of its fields; resetting the texts through the record
// does raise it, and the slope preview would then count the default rows.
// The slope's run state is therefore kept across the reset.
struct SlopeCounts {
  explicit SlopeCounts(const SlopeState& s)
      : nslopepoints(s.nslopepoints), xmin(s.xslopemin), xmax(s.xslopemax), ymin(s.yslopemin), ymax(s.yslopemax) {}
  void restore(SlopeState& s) const {
    s.nslopepoints = nslopepoints;
    s.xslopemin = xmin;
    s.xslopemax = xmax;
    s.yslopemin = ymin;
    s.yslopemax = ymax;
  }
  int16 nslopepoints;
  float xmin, xmax, ymin, ymax;
};

}  // namespace

void newProject(Project& p) {
  const SlopeCounts kept(p.run.slope);
  for (int w = 0; w < kWindowCount; ++w) p.record.resetWindow(static_cast<Window>(w));
  kept.restore(p.run.slope);

  // Drawings made by the change handling above go with the old windows.
  for (int w = 0; w < kWindowCount; ++w) p.surfaces.recreate(static_cast<Window>(w));
  p.views = EditorViews{};
  p.summary.texts = {};
  p.summary.titles = {};  // Label1 of the re-created histogram and run-out windows

  // The creation steps of frmnets, frmrockshape and frmrocktypes.
  p.run.targets.nnets = 0;
  p.run.plot.xgridspace = 1;
  p.run.plot.ygridspace = 1;
  freshSheet(p);
  p.record.rockloopclosed = 0;
  p.run.rock.nrockpoints = 1;

  // Sources and rock types belong to the project (its companion file).
  p.sources = SourcesAndRocks{};
  p.sourcesstatus = 0;
  p.rockdraws.clear();
}

}  // namespace cragwend
