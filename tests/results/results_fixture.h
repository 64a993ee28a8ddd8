// SPDX-License-Identifier: GPL-3.0-or-later
// Hand-made runs for the results tests: a slope set straight into the run
// state (and the slope editor's rows), and trajectories stored as the driver
// stores them, without running the engine.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/plot_surface.h"
#include "model/rock_results.h"
#include "run/open_project.h"

namespace cragwend::test {

// A stored step; its vabs and ke follow from vx, vy, w and the rock's mass
// and moment of inertia, as the run derives them. The tracks here are of a
// rock of kMass and kInertia, so that ke = vabs^2 + w^2 (kJ): vx = 3, vy = 4,
// w = 0 give vabs 5 and ke 25; vx = 6, vy = 8, w = 1 give 10 and 101.
struct Step {
  float x = 0, y = 0, vx = 0, vy = 0, w = 0;
};
using Track = std::vector<Step>;
inline constexpr float kMass = 2000, kInertia = 2000;

// The slope through pts, both as the editor's rows and as gathered.
inline void setSlope(Project& p, const std::vector<std::pair<float, float>>& pts) {
  namespace fc = field::frmcoordinates;
  for (int i = 1; i <= 50; ++i) {
    const bool used = i <= static_cast<int>(pts.size());
    p.record.setText(fc::Text1, i, used ? std::to_string(pts[static_cast<size_t>(i - 1)].first) : "");
    p.record.setText(fc::Text2, i, used ? std::to_string(pts[static_cast<size_t>(i - 1)].second) : "");
  }
  SlopeState& s = p.run.slope;
  const int n = static_cast<int>(pts.size());
  s.nslopepoints = static_cast<std::int16_t>(n);
  s.nsegments = static_cast<std::int16_t>(n - 1);
  s.xslope.redim(1, n);
  s.yslope.redim(1, n);
  s.xslopemin = s.yslopemin = 1e30f;
  s.xslopemax = s.yslopemax = -1e30f;
  for (int i = 1; i <= n; ++i) {
    const auto [x, y] = pts[static_cast<size_t>(i - 1)];
    s.xslope(i) = x;
    s.yslope(i) = y;
    s.xslopemin = std::min(s.xslopemin, x);
    s.xslopemax = std::max(s.xslopemax, x);
    s.yslopemin = std::min(s.yslopemin, y);
    s.yslopemax = std::max(s.yslopemax, y);
  }
}

// The default profile: x 10 to 160, y 15 to 80.
inline void setDefaultSlope(Project& p) {
  setSlope(p, {{10, 80}, {10, 70}, {50, 45}, {53, 25}, {80, 25}, {90, 35}, {100, 25}, {110, 25},
               {130, 20}, {160, 15}, {160, 80}, {10, 80}});
}

// Stores the tracks as rocks 1..n of the last run (nit = n), each ending with
// the given end mode (4 when none is given), with npoints final outline
// entries left at 0.
inline void storeTracks(Project& p, const std::vector<Track>& tracks, std::vector<std::int16_t> endmodes = {},
                        int npoints = 0) {
  const int nit = static_cast<int>(tracks.size());
  p.run.settings.nit = static_cast<std::int16_t>(nit);
  p.results.reset(nit, npoints);
  for (int k = 1; k <= nit; ++k) {
    const Track& steps = tracks[static_cast<size_t>(k - 1)];
    const StepColumns c = p.results.track(k).resize(steps.size(), kMass, kInertia);
    for (size_t i = 0; i < steps.size(); ++i) {
      const Step& s = steps[i];
      c.x[i] = s.x, c.y[i] = s.y, c.vx[i] = s.vx, c.vy[i] = s.vy, c.w[i] = s.w;
    }
    p.results.nsteps(k) = static_cast<std::int16_t>(steps.size()) - 1;
    p.results.endmode(k) = endmodes.empty() ? std::int16_t{4} : endmodes[static_cast<size_t>(k - 1)];
  }
}

// A straight track along x, steps at the given x (y 30), every other value 0.
inline Track alongX(const std::vector<float>& xs) {
  Track t;
  for (float x : xs) t.push_back(Step{x, 30});
  return t;
}

// Analysis points of the run at the given x.
inline void setAnalysisPoints(Project& p, const std::vector<float>& xs) {
  const int n = static_cast<int>(xs.size());
  p.record.nanalysis = static_cast<std::int16_t>(n);
  p.run.targets.xanalysis.redim(0, n);
  for (int i = 1; i <= n; ++i) {
    p.run.targets.xanalysis(i) = xs[static_cast<size_t>(i - 1)];
    p.record.setText(field::frmanalysispoints::Text1, i, std::to_string(xs[static_cast<size_t>(i - 1)]));
  }
}

// The operations of one kind and colour, in drawing order.
inline std::vector<DrawOp> opsOf(const PlotSurface& s, DrawOp::Kind kind, Rgb c) {
  std::vector<DrawOp> out;
  for (const DrawOp& op : s.ops())
    if (op.kind == kind && op.colour == c) out.push_back(op);
  return out;
}

// The lines of one colour in drawing order, each polyline taken apart into
// the line operations that draw the same.
inline std::vector<DrawOp> linesOf(const PlotSurface& s, Rgb c) {
  std::vector<DrawOp> out;
  for (const DrawOp& op : s.ops()) {
    if (op.colour != c) continue;
    if (op.kind == DrawOp::Kind::Line) out.push_back(op);
    if (op.kind != DrawOp::Kind::Polyline) continue;
    const auto pts = s.points(op);
    for (size_t i = 1; i < pts.size(); ++i)
      out.push_back({DrawOp::Kind::Line, false, c, {}, pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y});
  }
  return out;
}

// The circles of one colour in drawing order, each run of circles taken
// apart into the circle operations that draw the same.
inline std::vector<DrawOp> circlesOf(const PlotSurface& s, Rgb c) {
  std::vector<DrawOp> out;
  for (const DrawOp& op : s.ops()) {
    if (op.colour != c) continue;
    if (op.kind == DrawOp::Kind::Circle) out.push_back(op);
    if (op.kind != DrawOp::Kind::Circles) continue;
    for (const PlotPoint& u : s.points(op))
      out.push_back({DrawOp::Kind::Circle, op.filled, c, op.fill, u.x, u.y, op.x2, 0});
  }
  return out;
}

// The points of every polyline of one colour, in drawing order.
inline std::vector<std::vector<PlotPoint>> polylinesOf(const PlotSurface& s, Rgb c) {
  std::vector<std::vector<PlotPoint>> out;
  for (const DrawOp& op : s.ops())
    if (op.kind == DrawOp::Kind::Polyline && op.colour == c) {
      const auto pts = s.points(op);
      out.emplace_back(pts.begin(), pts.end());
    }
  return out;
}

// Caption of a visible label, or "" when it is hidden or absent.
inline std::string shown(const PlotSurface& s, const std::string& name) {
  const PlotLabel* l = s.label(name);
  return l && l->visible ? l->text : std::string();
}

}  // namespace cragwend::test
