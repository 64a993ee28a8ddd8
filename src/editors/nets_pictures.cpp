// SPDX-License-Identifier: GPL-3.0-or-later
// Illustrations of the nets editor; see nets_pictures.h.
#include "editors/nets_pictures.h"

#include <cmath>

#include "base/plot_surface.h"

namespace cragwend {

namespace {

// A slope falling from the upper left to a bench on the right.
void slope(PlotSurface& s) {
  s.line(0.2f, 5.2f, 3.0f, 3.4f, colour::black);
  s.line(3.0f, 3.4f, 6.5f, 1.2f, colour::black);
  s.line(6.5f, 1.2f, 9.8f, 1.0f, colour::black);
}

// Height of that slope at x.
float slopeY(float x) {
  if (x <= 3.0f) return 5.2f + (x - 0.2f) * (3.4f - 5.2f) / 2.8f;
  if (x <= 6.5f) return 3.4f + (x - 3.0f) * (1.2f - 3.4f) / 3.5f;
  return 1.2f + (x - 6.5f) * (1.0f - 1.2f) / 3.3f;
}

void net(PlotSurface& s, float x, float yBase, float height) {
  s.line(x, yBase, x, yBase + height, colour::blue);
  // The mesh: a few short strokes either side of the post.
  for (int i = 1; i <= 4; ++i) {
    const float y = yBase + height * static_cast<float>(i) / 5.0f;
    s.line(x - 0.12f, y, x + 0.12f, y, colour::blue);
  }
}

void marker(PlotSurface& s, float x, float y) {
  s.setFill(true, colour::blue);
  s.circle(x, y, 0.12f, colour::blue);
  s.setFill(false);
}

}  // namespace

void drawNetGeometryPicture(PlotSurface& s) {
  s.clear();
  s.hideAllLabels();
  s.setScale(0, 6, 10, -6);
  slope(s);
  const float x = 5.2f, yb = 2.02f, h = 2.2f;
  net(s, x, yb, h);
  marker(s, x, yb);
  marker(s, x, yb + h);
  s.setLabel("base", "Base (x, y)", x - 0.3f, yb - 0.05f, true);  // under the slope, left of the net
  s.setLabel("top", "Top (x, y)", x + 0.3f, yb + h + 0.35f);
}

void drawNetCapturePicture(PlotSurface& s) {
  s.clear();
  s.hideAllLabels();
  s.setScale(0, 6, 10, -6);
  slope(s);
  const float x = 7.6f, yb = 1.13f, h = 2.0f;
  net(s, x, yb, h);
  // A rock bouncing down the slope in parabolic hops into the net: each hop
  // from one impact point to the next rises a little above the chord.
  const float hx[] = {0.6f, 2.2f, 3.9f, 5.5f, 7.45f};
  const float lift[] = {0.9f, 0.8f, 0.6f, 0.45f};
  for (int k = 0; k < 4; ++k) {
    const float x0 = hx[k], x1 = hx[k + 1];
    const float y0 = slopeY(x0) + (k == 0 ? 0.6f : 0.0f), y1 = k == 3 ? slopeY(x1) + 0.5f : slopeY(x1);
    float px = x0, py = y0;
    for (int i = 1; i <= 12; ++i) {
      const float t = static_cast<float>(i) / 12.0f;
      const float qx = x0 + t * (x1 - x0), qy = y0 + t * (y1 - y0) + 4.0f * lift[k] * t * (1.0f - t);
      s.line(px, py, qx, qy, colour::midBlue);
      px = qx;
      py = qy;
    }
  }
  s.circle(7.2f, slopeY(7.45f) + 0.5f, 0.25f, colour::black);
  s.setLabel("capacity", "capacity (kJ)", x - 1.6f, yb + h + 0.55f);
}

}  // namespace cragwend
