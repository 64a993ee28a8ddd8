// SPDX-License-Identifier: GPL-3.0-or-later
// Zones of influence; see zones.h.
//
// The radius is taken from the current rock body each time, so a shape
// confirmed after the run changes the radius drawn along the old paths.
// Circles are outlines only (radius in x units of the plot), one per stored
// step 1..nsteps(k); the stored start, step 0, gets none. Each rock's circles
// are one run of circles on the plot, 8 bytes a step; drawn for a picture of
// a known size, only the circles the picture writes.
#include "results/zones.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/plot_surface.h"
#include "base/rulers.h"
#include "model/project.h"
#include "results/run_plot.h"
#include "results/svg_writer.h"

namespace cragwend {

std::optional<float> zoneRadius(const Project& p, ZoneVariant v) {
  const RockBody& rb = p.run.rock;
  const int n = std::min<int>(rb.nrockpoints, kPolygonCapacity);
  float r = v == ZoneVariant::Maximum ? -1000.0f : 1000.0f;
  for (int j = 1; j <= n; ++j) {
    const float d = rb.vertexradius(j);
    if (v == ZoneVariant::Maximum ? d > r : d < r) r = d;
  }
  // No vertex, or a degenerate body: there is no circle to draw.
  if (n < 1 || !(r > 0)) return std::nullopt;
  return r;
}

namespace {

// Each rock's run of circles holds only those the picture writes, chosen
// as the writer goes from one rock to the next, so the drawing holds a few
// circles per pixel of the band, not one per step.
void drawThinnedCircles(const Project& p, const ZoneTarget& t, float r, Rgb c) {
  std::vector<CircleRun> runs;
  for (int k = 1; k <= lastRunRocks(p); ++k) {
    if (!rockStored(p, k)) continue;
    const RockTrack& track = p.results.track(k);
    // Steps 1..n; the stored start has no circle.
    if (const size_t n = pathSteps(p.results, k); n > 0) runs.push_back({track.x().data() + 1, track.y().data() + 1, n});
  }
  const auto kept = keptCircles(t.plot.scale(), t.pixelWidth, t.pixelHeight, runs, r, svgWriterThreads());
  std::vector<float> xs, ys;
  for (size_t i = 0; i < runs.size(); ++i) {
    if (kept[i].empty()) continue;
    xs.clear();
    ys.clear();
    for (const std::uint32_t s : kept[i]) {
      xs.push_back(runs[i].x[s]);
      ys.push_back(runs[i].y[s]);
    }
    t.plot.circles(xs.data(), ys.data(), xs.size(), r, c);
  }
}

}  // namespace

Rgb zoneColour(ZoneVariant v) { return v == ZoneVariant::Maximum ? colour::grey : colour::blue; }

bool drawZoneOfInfluenceOn(Project& p, ZoneVariant v, ZoneTarget t) {
  if (p.run.slope.nslopepoints == 0) {
    p.host().message("No output data available");
    return false;
  }
  if (!fitToSlope(p, t.plot)) return false;
  t.plot.clear();
  t.plot.setFill(false);
  if (const auto r = zoneRadius(p, v)) {
    const RockResults& res = p.results;
    const Rgb c = zoneColour(v);
    const int rocks = lastRunRocks(p);
    if (t.pixelWidth > 0 && t.pixelHeight > 0) {
      drawThinnedCircles(p, t, *r, c);
    } else {
      // The circles refer to the stored tracks rather than copying them.
      for (int k = 1; k <= rocks; ++k) {
        if (!rockStored(p, k)) continue;
        if (const size_t n = pathSteps(res, k); n > 0) t.plot.circles(res.track(k).path(1), n, *r, c);
      }
    }
  }
  drawResultSlope(p, t.plot);
  drawRulers(t.plot, t.xruler, t.yruler, 25);
  return true;
}

bool drawZoneOfInfluence(Project& p, ZoneVariant v) {
  Surfaces& s = p.surfaces;
  if (v == ZoneVariant::Maximum)
    return drawZoneOfInfluenceOn(p, v, ZoneTarget{s.frmmaxradius_Picture1, s.frmmaxradius_picxscale, s.frmmaxradius_picyscale});
  return drawZoneOfInfluenceOn(p, v, ZoneTarget{s.frmminradius_Picture1, s.frmminradius_picxscale, s.frmminradius_picyscale});
}

}  // namespace cragwend
