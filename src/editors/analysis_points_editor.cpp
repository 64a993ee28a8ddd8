// SPDX-License-Identifier: GPL-3.0-or-later
// Analysis points editor operations; see analysis_points_editor.h.
#include "editors/analysis_points_editor.h"

#include "base/rulers.h"
#include "editors/field_checks.h"
#include "model/project.h"
#include "results/run_plot.h"

namespace cragwend {

namespace {

namespace fa = field::frmanalysispoints;
namespace fc = field::frmcoordinates;
namespace fs = field::frmstartposition;

PlotSurface& picture(Project& p) { return p.surfaces.frmanalysispoints_Picture1; }

// Adds to whatever the picture holds; the callers clear it first. The number of slope points comes
// from the run data, while the co-ordinates are read from the editor fields in the record.
void drawSlopeAndRock(Project& p) {
  PlotSurface& s = picture(p);
  const ProjectRecord& r = p.record;
  for (int i = 1; i <= p.run.slope.nslopepoints - 1; ++i)
    s.line(static_cast<float>(r.value(fc::Text1, i)), static_cast<float>(r.value(fc::Text2, i)),
           static_cast<float>(r.value(fc::Text1, i + 1)), static_cast<float>(r.value(fc::Text2, i + 1)), colour::black);
  const double X = r.value(fs::Text5), Y = r.value(fs::Text6);
  // An empty field reads as 0, so a start position with either co-ordinate at 0 counts as not
  // given and the rock is left out.
  if (X == 0 || Y == 0) return;
  const RockBody& rb = p.run.rock;
  // The rock's points are relative to the start position, hence the added X and Y. The last point
  // is not joined back to the first, and the capacity bound keeps i + 1 within kPolygonCapacity.
  for (int i = 1; i <= rb.nrockpoints - 1 && i < kPolygonCapacity; ++i)
    s.line(static_cast<float>(rb.xrock(i) + X), static_cast<float>(rb.yrock(i) + Y),
           static_cast<float>(rb.xrock(i + 1) + X), static_cast<float>(rb.yrock(i + 1) + Y), colour::black);
}

void drawAnalysisLines(Project& p) {
  PlotSurface& s = picture(p);
  // The lines run from y 0 to the top of the surface's current scale, so the scale must be set
  // before this is called.
  const float top = s.scale().top;
  for (int i = 1; i <= p.record.nanalysis && i <= 5; ++i) {
    const auto x = static_cast<float>(p.record.value(fa::Text1, i));
    s.line(x, 0, x, top, colour::blue);
  }
}

}  // namespace

// A count outside 0..5 changes nothing, not even the picture.
void setAnalysisCount(Project& p, int n) {
  if (n < 0 || n > 5) return;
  p.record.nanalysis = static_cast<int16>(n);
  auto& enabled = p.views.frmanalysispoints.enabled;
  for (int i = 1; i <= 5; ++i) enabled[static_cast<size_t>(i)] = i <= n;
  // Fields beyond the count lose their text: going from 4 to 2 empties fields 3 to 5, and going
  // back to 4 does not restore them.
  for (int i = n + 1; i <= 5; ++i) p.record.setText(fa::Text1, i, "");
  // A count change alone redraws too, so that the picture always shows the
  // lines in use.
  analysisFieldChanged(p);
}

// Redraws in the scale the picture already has; fitting the scale and drawing the rulers are left
// to toolbarAnalysisPoints.
void analysisFieldChanged(Project& p) {
  picture(p).clear();
  drawSlopeAndRock(p);
  drawAnalysisLines(p);
}

// A missing slope is refused with a message, a failed fit without one. The fit comes before the
// drawing because the analysis lines read the scale's top.
Verdict toolbarAnalysisPoints(Project& p) {
  if (p.run.slope.nslopepoints == 0) return Verdict::refuse("The Data for the slope co ordinates must be entered first");
  if (!fitToSlope(p, picture(p))) return Verdict::silent();
  picture(p).clear();
  drawSlopeAndRock(p);
  auto& enabled = p.views.frmanalysispoints.enabled;
  for (int i = 1; i <= 5; ++i) enabled[static_cast<size_t>(i)] = i <= p.record.nanalysis;
  drawRulers(picture(p), p.surfaces.frmanalysispoints_picxscale, p.surfaces.frmanalysispoints_picyscale, 25);
  drawAnalysisLines(p);
  return Verdict::ok();
}

// The points in use must each be wholly a number (an empty one stands at x 0).
Verdict okAnalysisPoints(Project& p) {
  for (int i = 1; i <= p.record.nanalysis && i <= 5; ++i)
    if (auto v = notNumberRefusal(p.record, fa::Text1, i, "The x co-ordinate of an analysis point must be a number"))
      return *v;
  // Reached once the fields in use have passed; a refusal above returns early and leaves the
  // status of group 6 as it was.
  p.datastatus(6) = kConfirmed;
  return Verdict::ok();
}

}  // namespace cragwend
