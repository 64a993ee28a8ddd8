// SPDX-License-Identifier: GPL-3.0-or-later
// Run window drawing procedures; see run_plot.h.
//
// The toolbar command and "zoom100%" draw the slope from the slope editor's
// fields (strict numbers: a field that is not a number stops the drawing
// there); the redraw after a run and the zoom draw it from the gathered run
// state, the slope the trajectories were computed on (the editor's rows
// before any run has gathered one).
//
// Analysis point lines run from y = 0 (or from the bottom of the fitted
// view when the slope lies below 0) up to the top of the view fitted to the
// slope, the view the analysis points editor shows them in.
#include "results/run_plot.h"

#include <algorithm>

#include "base/number_text.h"
#include "base/rulers.h"
#include "engine/slope_geometry.h"
#include "model/project.h"
#include "results/outline_density.h"

namespace cragwend {

namespace {

namespace fc = field::frmcoordinates;
namespace fs = field::frmstartposition;
namespace fn = field::frmnets;

PlotSurface& picture(Project& p) { return p.surfaces.Form1_Picture1; }

float fieldFloat(const Project& p, FieldId f, int i = 1) { return static_cast<float>(p.record.value(f, i)); }

// The slope from the rows of frmcoordinates; false at the first text that is
// not a number.
bool drawEditorSlope(const Project& p, PlotSurface& s) {
  for (int i = 1; i <= p.run.slope.nslopepoints - 1; ++i) {
    auto x1 = strictNumber(p.record.text(fc::Text1, i)), y1 = strictNumber(p.record.text(fc::Text2, i));
    auto x2 = strictNumber(p.record.text(fc::Text1, i + 1)), y2 = strictNumber(p.record.text(fc::Text2, i + 1));
    if (!x1 || !y1 || !x2 || !y2) return false;
    s.line(static_cast<float>(*x1), static_cast<float>(*y1), static_cast<float>(*x2), static_cast<float>(*y2),
           colour::black);
  }
  return true;
}

// The rock polygon placed with its reference point at (x0, y0).
void drawStartRock(const Project& p, PlotSurface& s, float x0, float y0) {
  const RockBody& rb = p.run.rock;
  const int n = std::min<int>(rb.nrockpoints, kPolygonCapacity);
  for (int j = 1; j <= n - 1; ++j)
    s.line(rb.xrock(j) + x0, rb.yrock(j) + y0, rb.xrock(j + 1) + x0, rb.yrock(j + 1) + y0, colour::black);
}

void drawStartRockAtFields(const Project& p, PlotSurface& s) {
  drawStartRock(p, s, fieldFloat(p, fs::Text5), fieldFloat(p, fs::Text6));
}

// Blue lines at the x of analysis rows 1..count.
void drawAnalysisLines(const Project& p, PlotSurface& s, int count) {
  const SlopeState& sl = p.run.slope;
  const double dy = static_cast<double>(sl.yslopemax) - sl.yslopemin;
  const auto top = static_cast<float>(sl.yslopemax + 0.1 * dy);
  const auto bottom = std::min(0.0f, static_cast<float>(sl.yslopemin - 0.1 * dy));
  for (int i = 1; i <= count; ++i) {
    const float x = fieldFloat(p, field::frmanalysispoints::Text1, i);
    s.line(x, bottom, x, top, colour::blue);
  }
}

// Every row of frmnets, active or not, by field values.
void drawNetRows(const Project& p, PlotSurface& s) {
  for (int i = 1; i <= 10; ++i)
    s.line(fieldFloat(p, fn::xnetbottom, i), fieldFloat(p, fn::ynetbottom, i), fieldFloat(p, fn::xnettopco, i),
           fieldFloat(p, fn::ynettopco, i), colour::blue);
}

// The operations and points of the outlines and of the paths.
struct Room {
  size_t ops = 0, points = 0;
};

int storedRocks(const Project& p) {
  int stored = 0;
  for (int k = 1; k <= lastRunRocks(p); ++k) stored += rockStored(p, k) ? 1 : 0;
  return stored;
}

// Drawn one by one; a density, of a few thousand cells, takes no room of its own.
Room outlineRoom(const Project& p) {
  const int n = p.results.points();
  Room r;
  if (n < 2) return r;
  const int stored = storedRocks(p);
  if (stored > kMostOutlinesDrawn) return r;
  r.ops = static_cast<size_t>(stored);
  r.points = r.ops * static_cast<size_t>(n);
  return r;
}

// A path refers to its track's points: an operation and no points.
Room pathRoom(const Project& p) {
  Room r;
  for (int k = 1; k <= lastRunRocks(p); ++k)
    if (rockStored(p, k) && pathSteps(p.results, k) > 0) ++r.ops;
  return r;
}

}  // namespace

// The room for the outlines and the paths taken at once, so that neither
// regrows the buffers the other filled.
void drawRunResults(const Project& p, PlotSurface& s) {
  const Room outlines = outlineRoom(p), paths = pathRoom(p);
  s.reserve(outlines.ops + paths.ops, outlines.points + paths.points);
  // A density goes over the paths: where the rocks stop shows through them.
  const bool density = storedRocks(p) > kMostOutlinesDrawn;
  if (!density) drawFinalOutlines(p, s);
  drawPaths(p, s);
  if (density) drawFinalOutlines(p, s);
}

bool fitToSlope(const Project& p, PlotSurface& s) {
  const SlopeState& sl = p.run.slope;
  const double dx = static_cast<double>(sl.xslopemax) - sl.xslopemin;
  const double dy = static_cast<double>(sl.yslopemax) - sl.yslopemin;
  return s.setScale(static_cast<float>(sl.xslopemin - 0.1 * dx), static_cast<float>(sl.yslopemax + 0.1 * dy),
                    static_cast<float>(1.2 * dx), static_cast<float>(-1.2 * dy));
}

void drawScaleBars(Project& p) {
  Surfaces& s = p.surfaces;
  drawRulers(s.Form1_Picture1, s.Form1_picxscale, s.Form1_picyscale, 10);
}

int lastRunRocks(const Project& p) { return std::clamp<int>(p.run.settings.nit, 0, p.results.rocks()); }

bool rockStored(const Project& p, int k) {
  return k >= 1 && k <= p.results.rocks() && p.results.endmode(k) != 0;
}

void drawResultSlope(const Project& p, PlotSurface& s) {
  const SlopeState& sl = p.run.slope;
  if (!sl.xslope.empty()) {
    drawSlopeLines(sl, s);
    return;
  }
  for (int i = 1; i <= sl.nslopepoints - 1; ++i)
    s.line(fieldFloat(p, fc::Text1, i), fieldFloat(p, fc::Text2, i), fieldFloat(p, fc::Text1, i + 1),
           fieldFloat(p, fc::Text2, i + 1), colour::black);
}

// Each outline is the lines joining its entries, as one operation of
// joined lines: 8 bytes an entry.
void drawFinalOutlines(const Project& p, PlotSurface& s) {
  const RockResults& r = p.results;
  const int n = r.points();
  if (n < 2) return;
  if (storedRocks(p) > kMostOutlinesDrawn) {
    drawOutlineDensity(outlineDensity(p, s), s);
    return;
  }
  std::vector<float> x(static_cast<size_t>(n)), y(static_cast<size_t>(n));
  for (int k = 1; k <= lastRunRocks(p); ++k) {
    if (!rockStored(p, k)) continue;
    for (int j = 1; j <= n; ++j) {
      x[static_cast<size_t>(j - 1)] = r.xrockfinal(j, k);
      y[static_cast<size_t>(j - 1)] = r.yrockfinal(j, k);
    }
    s.lines(x.data(), y.data(), x.size(), colour::black);
  }
}

size_t pathSteps(const RockResults& r, int k) {
  const RockTrack& t = r.track(k);
  const size_t held = t.size();
  return held < 2 || r.nsteps(k) < 1 ? 0 : std::min(static_cast<size_t>(r.nsteps(k)), held - 1);
}

// Each path is one polyline through steps 1 .. nsteps(k) of its track that
// refers to the stored steps instead of copying them: a run of thousands of
// rocks of thousands of steps draws its paths in an operation per rock.
void drawPaths(const Project& p, PlotSurface& s) {
  const RockResults& r = p.results;
  const int rocks = lastRunRocks(p);
  int stored = 0, kept = 0;
  for (int k = 1; k <= rocks; ++k) {
    if (!rockStored(p, k)) continue;
    ++stored;
    const RockTrack& t = r.track(k);
    if (!t.empty() || r.nsteps(k) < 0) ++kept;
    if (const size_t n = pathSteps(r, k); n > 0) s.polyline(t.path(1), n, colour::midBlue);
  }
  if (kept < stored) {
    const UserScale& u = s.scale();
    s.setLabel("paths", pathsShownText(kept, stored), u.left + 0.02f * u.width, u.top + 0.02f * u.height);
  }
}

std::string pathsShownText(int kept, int rocks) {
  return "Paths of the first " + std::to_string(kept) + " of " + std::to_string(rocks) + " rocks";
}

void drawActiveNetLines(const Project& p, PlotSurface& s, Rgb c) {
  const AnalysisAndNets& t = p.run.targets;
  for (int i = 1; i <= t.nnets && t.xnetbase.has(i); ++i)
    s.line(t.xnetbase(i), t.ynetbase(i), t.xnettop(i), t.ynettop(i), c);
}

namespace {

// Whether the slope editor's rows are the profile the last run was made on.
bool slopeIsTheRuns(const Project& p) {
  const std::vector<float>& xs = p.design.xslope;
  const std::vector<float>& ys = p.design.yslope;
  if (!p.design.available || xs.empty() || static_cast<int>(xs.size()) != p.run.slope.nslopepoints) return false;
  for (size_t i = 0; i < xs.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    if (static_cast<float>(p.record.value(fc::Text1, row)) != xs[i] ||
        static_cast<float>(p.record.value(fc::Text2, row)) != ys[i])
      return false;
  }
  return true;
}

}  // namespace

void noteRunDrawn(Project& p) { p.views.Form1.showsRun = true; }

Verdict toolbarRun(Project& p) {
  if (p.run.slope.nslopepoints == 0) return Verdict::refuse("The Data for the slope co ordinates must be entered first");
  // Opening the window again does not wipe the last run's paths.
  if (p.views.Form1.showsRun && slopeIsTheRuns(p)) return Verdict::ok();
  p.views.Form1.showsRun = false;
  PlotSurface& pic = picture(p);
  if (!fitToSlope(p, pic)) return Verdict::silent();
  pic.clear();
  drawScaleBars(p);
  if (!drawEditorSlope(p, pic)) return Verdict::ok();
  auto x0 = strictNumber(p.record.text(fs::Text5)), y0 = strictNumber(p.record.text(fs::Text6));
  if (!x0 || !y0) return Verdict::ok();
  if (*x0 != 0 && *y0 != 0) drawStartRockAtFields(p, pic);
  // Only the points in use: rows beyond them would draw lines at x = 0.
  if (p.record.nanalysis > 0) drawAnalysisLines(p, pic, p.record.nanalysis);
  drawNetRows(p, pic);
  return Verdict::ok();
}

void drawRunPicture(const Project& p, PlotSurface& s) {
  drawResultSlope(p, s);
  drawRunResults(p, s);
  drawActiveNetLines(p, s, colour::black);
  drawAnalysisLines(p, s, p.record.nanalysis);
}

void redrawRunPlot(Project& p) {
  picture(p).clear();
  drawRunPicture(p, picture(p));
  drawScaleBars(p);
}

void runPlotMouseDown(Project& p, int button, float x, float y) {
  if (button != kRightButton) return;
  PlotInteraction& z = p.run.plot;
  z.zoomdragging = -1;
  z.xzoomstart = x;
  z.yzoomstart = y;
}

void runPlotMouseMove(Project& p, int buttons, float x, float y) {
  PlotInteraction& z = p.run.plot;
  if (!(buttons & kRightButton) || z.zoomdragging != -1) return;
  z.xzoomend = x;
  z.yzoomend = y;
  if (x < z.xzoomstart || y > z.yzoomstart) return;  // up or to the left: nothing new
  PlotRect& r = picture(p).zoomRect();
  r = PlotRect{true, z.xzoomstart, z.yzoomstart, x - z.xzoomstart, z.yzoomstart - y, colour::teal, true};
  picture(p).changedOverlay();
}

void runPlotMouseUp(Project& p, int button, float x, float y) {
  PlotInteraction& z = p.run.plot;
  // A release without a drag that began on the plot has no start corner.
  if (button != kRightButton || z.zoomdragging != -1) return;
  z.zoomdragging = 0;
  z.xzoomend = x;
  z.yzoomend = y;
  PlotSurface& pic = picture(p);
  pic.zoomRect().visible = false;
  pic.changedOverlay();
  // The view spans the two corners whichever way the drag went, x to the
  // right and y up: a drag up or to the left zooms, it does not mirror.
  const float left = std::min(z.xzoomstart, z.xzoomend), right = std::max(z.xzoomstart, z.xzoomend);
  const float top = std::max(z.yzoomstart, z.yzoomend), bottom = std::min(z.yzoomstart, z.yzoomend);
  if (!pic.scaleToCorners(left, top, right, bottom)) return;
  pic.clear();
  drawResultSlope(p, pic);
  drawStartRockAtFields(p, pic);
  drawRunResults(p, pic);
  drawActiveNetLines(p, pic, colour::black);
  drawScaleBars(p);
}

void zoom100(Project& p) {
  PlotSurface& pic = picture(p);
  if (!fitToSlope(p, pic)) return;
  pic.clear();
  if (!drawEditorSlope(p, pic)) return;
  drawStartRockAtFields(p, pic);
  if (lastRunRocks(p) > 0) drawRunResults(p, pic);
  if (p.run.targets.nnets > 0) drawActiveNetLines(p, pic, colour::black);
  drawAnalysisLines(p, pic, p.record.nanalysis);
  drawScaleBars(p);
}

void drawSlopeLines(const SlopeState& s, PlotSurface& surface) {
  for (int i = 1; i <= s.nslopepoints - 1; ++i) {
    if (!s.xslope.has(i + 1)) break;
    surface.line(s.xslope(i), s.yslope(i), s.xslope(i + 1), s.yslope(i + 1), colour::black);
  }
}

void drawSlope(Project& p) {
  p.surfaces.Form1_Picture1.clear();
  drawSlopeLines(p.run.slope, p.surfaces.Form1_Picture1);
}

}  // namespace cragwend
