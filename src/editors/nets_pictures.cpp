// Illustrations of the nets editor; see nets_pictures.h.
#include "editors/nets_pictures.h"

#include <cmath>

#include "model/plot_surface.h"

namespace cragwend {

namespace {

// A slope falling from the upper left to a bench on the right.
void slope(PlotSurface& s) {
  s.line(0.2f, 5.2f, 3.0f, 3.4f, colour::black);
  s.line(3.0f, 3.4f, 6.5f, 1.2f, colour::black);
  s.line(6.5f, 1.2f, 9.8f, 1.0f, colour::black);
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
  s.setLabel("base", "Base (x, y)", x + 0.3f, yb + 0.1f);
  s.setLabel("top", "Top (x, y)", x + 0.3f, yb + h + 0.35f);
}

void drawNetCapturePicture(PlotSurface& s) {
  s.clear();
  s.hideAllLabels();
  s.setScale(0, 6, 10, -6);
  slope(s);
  const float x = 7.6f, yb = 1.13f, h = 2.0f;
  net(s, x, yb, h);
  // A bouncing path down the slope into the net.
  const float px[] = {1.0f, 1.8f, 2.6f, 3.6f, 4.6f, 5.4f, 6.3f, 7.0f, 7.5f};
  const float py[] = {5.4f, 5.2f, 4.0f, 4.1f, 2.9f, 2.9f, 1.7f, 1.9f, 1.8f};
  for (int i = 0; i + 1 < 9; ++i) s.line(px[i], py[i], px[i + 1], py[i + 1], colour::midBlue);
  s.circle(7.3f, 1.8f, 0.25f, colour::black);
  s.setLabel("capacity", "capacity (kJ)", x - 1.6f, yb + h + 0.55f);
}

}  // namespace cragwend
