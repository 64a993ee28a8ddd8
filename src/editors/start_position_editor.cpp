// SPDX-License-Identifier: GPL-3.0-or-later
// Start position editor operations; see start_position_editor.h.
#include "editors/start_position_editor.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/number_text.h"
#include "editors/field_checks.h"
#include "model/project.h"
#include "results/run_plot.h"

namespace cragwend {

namespace {

namespace fs = field::frmstartposition;
namespace fc = field::frmcoordinates;

PlotSurface& picture(Project& p) { return p.surfaces.frmstartposition_Picture1; }

void drawEditorSlope(Project& p) {
  for (int i = 1; i <= p.run.slope.nslopepoints - 1; ++i)
    picture(p).line(static_cast<float>(p.record.value(fc::Text1, i)), static_cast<float>(p.record.value(fc::Text2, i)),
                    static_cast<float>(p.record.value(fc::Text1, i + 1)),
                    static_cast<float>(p.record.value(fc::Text2, i + 1)), colour::black);
}

void drawEditorRock(Project& p) {
  const RockBody& rb = p.run.rock;
  const auto X = static_cast<float>(p.record.value(fs::Text5)), Y = static_cast<float>(p.record.value(fs::Text6));
  for (int i = 1; i <= rb.nrockpoints - 1 && i < kPolygonCapacity; ++i)
    picture(p).line(rb.xrock(i) + X, rb.yrock(i) + Y, rb.xrock(i + 1) + X, rb.yrock(i + 1) + Y, colour::black);
}

bool rockPositionSet(const Project& p) { return p.record.value(fs::Text5) != 0 && p.record.value(fs::Text6) != 0; }

const char* const kBelowSurface = "The rock must start above the slope surface";

// The slope as the editor's rows give it, for the start checks.
struct SlopePoints {
  std::vector<double> x, y;

  // True when a segment lies strictly below (x, y) at x: the rock has ground
  // to fall onto there. Under the ground of the profile there is none, and
  // such a rock would fall without end. Vertical segments are passed over;
  // their ends belong to the segments beside them.
  bool hasSurfaceBelow(double px, double py) const {
    for (size_t k = 0; k + 1 < x.size(); ++k) {
      const double ax = x[k], ay = y[k], bx = x[k + 1], by = y[k + 1];
      if (ax == bx || px < std::min(ax, bx) || px > std::max(ax, bx)) continue;
      const double surface = ay + (px - ax) / (bx - ax) * (by - ay);
      if (surface < py) return true;
    }
    return false;
  }

  // True when the rock edge from (px, py) to (qx, qy) properly crosses a
  // segment: the slope then cuts through the rock.
  bool crosses(double px, double py, double qx, double qy) const {
    auto orient = [](double ax, double ay, double bx, double by, double cx, double cy) {
      return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
    };
    for (size_t k = 0; k + 1 < x.size(); ++k) {
      const double d1 = orient(x[k], y[k], x[k + 1], y[k + 1], px, py);
      const double d2 = orient(x[k], y[k], x[k + 1], y[k + 1], qx, qy);
      const double d3 = orient(px, py, qx, qy, x[k], y[k]);
      const double d4 = orient(px, py, qx, qy, x[k + 1], y[k + 1]);
      if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    }
    return false;
  }
};

SlopePoints editorSlope(const Project& p) {
  SlopePoints s;
  for (int i = 1; i <= p.run.slope.nslopepoints && i <= 50; ++i) {
    s.x.push_back(static_cast<float>(p.record.value(fc::Text1, i)));
    s.y.push_back(static_cast<float>(p.record.value(fc::Text2, i)));
  }
  return s;
}

// The position and the three velocities must each be wholly a number.
std::optional<Verdict> startTextRefusal(const Project& p) {
  const std::pair<FieldId, const char*> fields[] = {
      {fs::Text5, "The rock is outside the allowable boundary"},
      {fs::Text6, "The rock is outside the allowable boundary"},
      {fs::Text7, "The horizontal velocity must be a number"},
      {fs::Text8, "The vertical velocity must be a number"},
      {fs::Text10, "The angular velocity must be a number"},
  };
  for (const auto& [f, message] : fields)
    if (auto v = notNumberRefusal(p.record, f, 1, message)) return v;
  return std::nullopt;
}

}  // namespace

void redrawStartPosition(Project& p) {
  picture(p).clear();
  drawEditorSlope(p);
  drawEditorRock(p);
}

void placeRock(Project& p, float x, float y) {
  StartPositionView& v = p.views.frmstartposition;
  v.rockplaced = 0;
  picture(p).clear();
  drawEditorSlope(p);
  const RockBody& rb = p.run.rock;
  for (int i = 1; i <= rb.nrockpoints - 1 && i < kPolygonCapacity; ++i)
    picture(p).line(rb.xrock(i) + x, rb.yrock(i) + y, rb.xrock(i + 1) + x, rb.yrock(i + 1) + y, colour::black);
  const std::string xs = fixed2Text(x), ys = fixed2Text(y);
  const bool unchanged = p.record.text(fs::Text5) == xs && p.record.text(fs::Text6) == ys;
  p.record.setText(fs::Text5, xs);
  p.record.setText(fs::Text6, ys);
  // Each text change redraws the rock at its rounded position; when neither
  // text changed, redraw here so the picture agrees with the fields.
  if (unchanged) redrawStartPosition(p);
}

void dragRock(Project& p, float x, float y) {
  if (p.views.frmstartposition.rockplaced == 1) return;
  placeRock(p, x, y);
}

void releasePlacement(Project& p) { p.views.frmstartposition.rockplaced = 1; }

void startZoomStart(Project& p, float x, float y) {
  StartPositionView& v = p.views.frmstartposition;
  v.zoomActive = true;
  v.zoomX0 = x;
  v.zoomY0 = y;
}

void moveZoomStart(Project& p, float x, float y) {
  const StartPositionView& v = p.views.frmstartposition;
  if (!v.zoomActive || x < v.zoomX0 || y > v.zoomY0) return;
  PlotRect& r = picture(p).zoomRect();
  r = PlotRect{true, v.zoomX0, v.zoomY0, x - v.zoomX0, v.zoomY0 - y, colour::brightBlue, false};
  picture(p).changedOverlay();
}

// A drag that ends left of or above its press point would mirror the view;
// it is not applied, and the view stays as it was.
void endZoomStart(Project& p, float x, float y) {
  StartPositionView& v = p.views.frmstartposition;
  v.zoomActive = false;
  picture(p).zoomRect().visible = false;
  picture(p).changedOverlay();
  if (x < v.zoomX0 || y > v.zoomY0) return;
  if (!picture(p).scaleToCorners(v.zoomX0, v.zoomY0, x, y)) return;
  picture(p).clear();
  drawEditorSlope(p);
  if (rockPositionSet(p)) drawEditorRock(p);
}

void zoomStart100(Project& p) {
  if (!fitToSlope(p, picture(p))) return;
  picture(p).clear();
  drawEditorSlope(p);
  if (rockPositionSet(p)) drawEditorRock(p);
}

void rotateRock(Project& p, int stepDegrees) {
  if (p.views.frmstartposition.rockplaced != 1) return;
  auto a = roundToInt32(p.record.value(fs::Text1));
  if (!a) return;
  int angle = *a + stepDegrees;
  if (stepDegrees > 0 && angle == 360) angle = 0;
  if (stepDegrees < 0 && angle < 0) return;
  p.record.setText(fs::Text1, std::to_string(angle));
  const float radians = std::abs(stepDegrees) == 5 ? 0.08726644515991211f : 0.01745328903198242f;
  RockBody& rb = p.run.rock;
  for (int i = 1; i <= rb.nrockpoints && i <= kPolygonCapacity; ++i) {
    // Turned from the start orientation: after a run vertexangle holds the
    // last rock's final orientation, which must not leak into the start.
    rb.vertexangle(i) = stepDegrees > 0 ? rb.vertexangle0(i) + radians : rb.vertexangle0(i) - radians;
    const double r = std::sqrt(static_cast<double>(rb.xrock(i)) * rb.xrock(i) + static_cast<double>(rb.yrock(i)) * rb.yrock(i));
    rb.xrock(i) = static_cast<float>(r * std::cos(rb.vertexangle(i)));
    rb.yrock(i) = static_cast<float>(r * std::sin(rb.vertexangle(i)));
  }
  redrawStartPosition(p);
  for (int i = 1; i <= rb.nrockpoints && i <= kPolygonCapacity; ++i) rb.vertexangle0(i) = rb.vertexangle(i);
}

Verdict okStartPosition(Project& p) {
  if (auto v = startTextRefusal(p)) return *v;
  const RockBody& rb = p.run.rock;
  const SlopeState& s = p.run.slope;
  const auto X = static_cast<float>(p.record.value(fs::Text5)), Y = static_cast<float>(p.record.value(fs::Text6));
  const int n = std::min<int>(rb.nrockpoints, kPolygonCapacity);
  for (int i = 1; i <= n; ++i) {
    const float x = rb.xrock(i) + X, y = rb.yrock(i) + Y;
    // Written so that a NaN (a rock too large to be held) fails as well.
    const bool xInside = x >= s.xslopemin && x <= s.xslopemax;
    if (!(xInside && y >= s.yslopemin))
      return refuseField("The rock is outside the allowable boundary", xInside ? fs::Text6 : fs::Text5, 1);
  }
  // Every vertex above ground, and no segment through the rock's outline.
  const SlopePoints slope = editorSlope(p);
  auto vx = [&](int i) { return static_cast<double>(rb.xrock(i)) + X; };
  auto vy = [&](int i) { return static_cast<double>(rb.yrock(i)) + Y; };
  for (int i = 1; i <= n; ++i) {
    if (!slope.hasSurfaceBelow(vx(i), vy(i))) return refuseField(kBelowSurface, fs::Text6, 1);
    if (i < n && slope.crosses(vx(i), vy(i), vx(i + 1), vy(i + 1))) return refuseField(kBelowSurface, fs::Text6, 1);
  }
  p.datastatus(5) = kConfirmed;
  return Verdict::ok();
}

Verdict toolbarStartPosition(Project& p) {
  if (p.run.slope.nslopepoints == 0) return Verdict::refuse("The Data for the slope co ordinates must be entered first");
  if (!fitToSlope(p, picture(p))) return Verdict::silent();
  p.datastatus(5) = kRecheck;
  picture(p).clear();
  drawEditorSlope(p);
  if (rockPositionSet(p)) drawEditorRock(p);
  return Verdict::ok();
}

}  // namespace cragwend
