// SPDX-License-Identifier: GPL-3.0-or-later
// Rock shape editor operations; see rock_shape_editor.h.
//
// While the loop is open nrockpoints is the index where the next vertex
// goes; closing the loop copies vertex 1 there, so that nrockpoints then
// counts the entries with the closing one, as for every predefined shape.
#include "editors/rock_shape_editor.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/number_text.h"
#include "model/project.h"

namespace cragwend {

namespace {

PlotSurface& picrock(Project& p) { return p.surfaces.frmrockshape_picrock; }

float xd(const Project& p, int j) { return p.record.xrockdraw[static_cast<size_t>(j)]; }
float yd(const Project& p, int j) { return p.record.yrockdraw[static_cast<size_t>(j)]; }

// Indices i of the grid lines i * step (step > 0) that lie in [0, limit] and
// in the visible span [a, b]; hi < lo when none does.
std::pair<long, long> gridRange(float a, float b, float step, float limit) {
  const double from = std::max(0.0, static_cast<double>(a)), to = std::min(static_cast<double>(limit), static_cast<double>(b));
  if (to < from) return {0, -1};
  // Far more lines than pixels cannot be shown; draw none rather than flood
  // the surface (the fineness test keeps the drawing paths well below this).
  if ((to - from) / step > 100000.0) return {0, -1};
  // One line of slack either side: the float products i * step are compared
  // with 20 and 10 again when drawn.
  return {static_cast<long>(std::max(0.0, std::floor(from / step) - 1)), static_cast<long>(std::ceil(to / step) + 1)};
}

}  // namespace

// Grid lines at multiples of the spacing over x 0..20 and y 0..10. Only the
// lines inside the current view are emitted: they look the same, and a tiny
// spacing in a zoomed view cannot produce millions of invisible lines.
void drawGrid(Project& p) {
  PlotSurface& s = picrock(p);
  const float gs = p.run.plot.xgridspace, ts = p.run.plot.ygridspace;
  if (gs == 0 || ts == 0) return;
  const UserScale& v = s.scale();
  if (gs > 0) {
    const auto [lo, hi] = gridRange(std::min(v.left, v.left + v.width), std::max(v.left, v.left + v.width), gs, 20);
    for (long i = lo; i <= hi; ++i) {
      const float x = static_cast<float>(i) * gs;
      if (x > 20.0f) break;
      s.line(x, -0.5f, x, 10.0f, colour::lightGrey);
    }
  }
  if (ts > 0) {
    const auto [lo, hi] = gridRange(std::min(v.top, v.top + v.height), std::max(v.top, v.top + v.height), ts, 10);
    for (long i = lo; i <= hi; ++i) {
      const float y = static_cast<float>(i) * ts;
      if (y > 10.0f) break;
      s.line(-0.5f, y, 20.0f, y, colour::silver);
    }
  }
}

void drawAxes(Project& p) {
  PlotSurface& s = picrock(p);
  s.line(-0.5f, 0, 20.0f, 0, colour::midBlue);
  s.line(0, -0.5f, 0, 10.0f, colour::midBlue);
}

void drawPolygon(Project& p) {
  PlotSurface& s = picrock(p);
  const int n = p.run.rock.nrockpoints;
  s.circle(xd(p, 1), yd(p, 1), 0.1f, colour::black);
  s.circle(0, 0, 0.1f, colour::brightBlue);
  if (n < 1 || n > 30) return;
  // The closing entry exists once the loop is closed. Entries past the open
  // end may still hold an earlier drawing's vertices and are not drawn.
  const int last = p.record.rockloopclosed == 1 ? n : n - 1;
  for (int j = 2; j <= last; ++j) {
    s.line(xd(p, j - 1), yd(p, j - 1), xd(p, j), yd(p, j), colour::black);
    s.circle(xd(p, j), yd(p, j), 0.1f, colour::black);
  }
}

void freshSheet(Project& p) {
  picrock(p).clear();
  drawGrid(p);
  drawAxes(p);
  picrock(p).circle(0, 0, 0.1f, colour::brightBlue);
}

Verdict finenessTest(const Project& p) {
  const UserScale& sc = p.surfaces.frmrockshape_picrock.scale();
  const float gs = p.run.plot.xgridspace, ts = p.run.plot.ygridspace;
  if (gs != 0 && sc.width / gs > 40) return Verdict::refuse("The X grid is too fine to be displayed", "Message", true);
  if (ts != 0 && sc.height / ts < -40) return Verdict::refuse("The Y grid is too fine to be displayed", "Message", true);
  return Verdict::ok();
}

void startNewDrawing(Project& p) {
  p.run.plot.xgridspace = 1;
  p.run.plot.ygridspace = 1;
  p.run.rock.nrockpoints = 1;
  p.run.rock.rockinertia = 0;
  p.run.rock.rockarea = 0;
  p.record.rockloopclosed = 0;
  freshSheet(p);
}

std::vector<Message> pressOnRock(Project& p, float x, float y, bool leftButton) {
  std::vector<Message> out;
  int16& n = p.run.rock.nrockpoints;
  if (leftButton) {
    if (p.record.rockloopclosed == 0) {
      if (n >= 30 || n < 1) {
        out.push_back({"You have reached the maximum allowable number of points1", "Information", true});
        return out;
      }
      p.record.xrockdraw[static_cast<size_t>(n)] = x;
      p.record.yrockdraw[static_cast<size_t>(n)] = y;
      if (n == 1) {
        picrock(p).circle(x, y, 0.1f, colour::black);
      } else {
        picrock(p).line(xd(p, n - 1), yd(p, n - 1), x, y, colour::black);
        picrock(p).circle(x, y, 0.1f, colour::black);
      }
      n = static_cast<int16>(n + 1);
    }
  }
  // The warning concerns an open loop; a closed one takes no more points.
  if (n == 29 && p.record.rockloopclosed == 0) out.push_back({"Only one more point may be added", "", false});
  if (leftButton && p.record.rockloopclosed == 1)
    out.push_back({"The rock loop has been closed,furthur points cannot be added", "Information", true});
  return out;
}

Verdict closeLoop(Project& p) {
  int16& n = p.run.rock.nrockpoints;
  if (n <= 3) return Verdict::refuse("cannot close shapes defined 2 points or less");
  if (p.record.rockloopclosed != 1 && n <= 30) {
    picrock(p).line(xd(p, n - 1), yd(p, n - 1), xd(p, 1), yd(p, 1), colour::black);
    p.record.xrockdraw[static_cast<size_t>(n)] = xd(p, 1);
    p.record.yrockdraw[static_cast<size_t>(n)] = yd(p, 1);
    p.record.rockloopclosed = 1;
  }
  return Verdict::ok();
}

Verdict toggleGrid(Project& p) {
  bool& grid = p.views.frmrockshape.gridChecked;
  picrock(p).clear();
  if (grid) {
    grid = false;
    drawPolygon(p);
    drawAxes(p);
    return Verdict::ok();
  }
  grid = true;
  Verdict v = finenessTest(p);
  if (!v.done) return v;
  drawGrid(p);
  drawPolygon(p);
  drawAxes(p);
  return Verdict::ok();
}

Verdict normalView(Project& p) {
  picrock(p).setScale(-0.5f, 10.0f, 20.5f, -10.5f);
  p.run.plot.xgridspace = 1;
  p.run.plot.ygridspace = 1;
  picrock(p).clear();
  drawGrid(p);
  drawPolygon(p);
  drawAxes(p);
  return Verdict::ok();
}

Verdict applyGrid(Project& p) {
  picrock(p).clear();
  drawAxes(p);
  Verdict v = finenessTest(p);
  if (!v.done) return v;
  drawGrid(p);
  drawPolygon(p);
  return Verdict::ok();
}

void pressZoomRock(Project& p, float x, float y) {
  PlotInteraction& z = p.run.plot;
  z.xzoomstart = x;
  z.yzoomstart = y;
  z.zoomdragging = -1;
}

void moveZoomRock(Project& p, float x, float y) {
  PlotInteraction& z = p.run.plot;
  if (z.zoomdragging != -1) return;
  z.xzoomend = x;
  z.yzoomend = y;
  if (x < z.xzoomstart || y > z.yzoomstart) return;
  PlotRect& r = picrock(p).zoomRect();
  r = PlotRect{true, z.xzoomstart, z.yzoomstart, x - z.xzoomstart, z.yzoomstart - y, colour::brightBlue, false};
  picrock(p).changedOverlay();
}

void leftUpRock(Project& p) { p.run.plot.zoomdragging = 0; }

void showLastZoomRect(Project& p) {
  PlotRect& r = picrock(p).zoomRect();
  if (r.visible) return;
  r.visible = true;
  picrock(p).changedOverlay();
}

Verdict zoomRockView(Project& p, float x, float y) {
  PlotInteraction& z = p.run.plot;
  z.zoomdragging = 0;
  z.xzoomend = x;
  z.yzoomend = y;
  picrock(p).zoomRect().visible = false;
  picrock(p).changedOverlay();
  if (!picrock(p).scaleToCorners(z.xzoomstart, z.yzoomstart, z.xzoomend, z.yzoomend)) return Verdict::silent();
  picrock(p).clear();
  Verdict v = finenessTest(p);
  if (!v.done) return v;
  drawGrid(p);
  drawPolygon(p);
  drawAxes(p);
  return Verdict::ok();
}

const std::array<RockShapeTool, 5>& rockShapeTools() {
  static const std::array<RockShapeTool, 5> tools{{
      {"Image3", "New", 20},
      {"Image1", "Set Grid", 21},
      {"Image5", "Grid Spacing", 22},
      {"Image7", "Zoom 100", 23},
      {"Image9", "Close Loop", 24},
  }};
  return tools;
}

Verdict okRockShapeEditor(const Project& p) {
  if (p.run.rock.nrockpoints < 2 || p.record.rockloopclosed == 1) return Verdict::ok();
  return Verdict::refuse("Cannot exit until the rock loop has been closed");
}

void trackPointer(Project& p, float x, float y) {
  p.views.frmrockshape.Text1 = fixed2Text(x);
  p.views.frmrockshape.Text2 = fixed2Text(y);
}

}  // namespace cragwend
