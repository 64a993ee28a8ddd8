// SPDX-License-Identifier: GPL-3.0-or-later
// Gallery pictures of the rock shapes; see rock_gallery.h.
//
// Each picture is built from shapePolygon with sample dimensions chosen to
// look typical of the shape, so a picture always agrees with the polygon OK
// builds. Dimension lines follow the polygon definitions: a is a radius (or
// half-width, or the offset of the top edge), b the base, c the top edge of
// the trapezoid and h the height.
#include "editors/rock_gallery.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/plot_surface.h"
#include "model/rock_shapes.h"

namespace cragwend {

namespace {

constexpr Rgb kOutline = colour::black;
constexpr Rgb kDimension = colour::midBlue;

struct Dims {
  double a, b, c, h;
};

Dims sampleDims(int rocktype) {
  switch (rocktype) {
    case 4: return {1.4, 0, 0, 1.8};
    case 5: return {0.5, 2.0, 1.0, 1.2};
    case 6: return {0.6, 1.6, 0, 1.0};
    case 7: return {0, 1.4, 0, 0};
    case 8: return {0, 2.0, 0, 1.1};
    case 9: return {0.7, 2.0, 0, 1.4};
    default: return {1.0, 1.0, 0, 0};  // round shapes (a) and the regular polygons (b)
  }
}

// The picture's drawing, kept with its extents so the scale can be fitted
// once everything is placed.
class Sketch {
 public:
  explicit Sketch(PlotSurface& s) : s_(s) {}

  void line(double x1, double y1, double x2, double y2, Rgb c) {
    s_.line(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2), c);
    grow(x1, y1);
    grow(x2, y2);
  }
  void dot(double x, double y, double r) {
    s_.setFill(true, kOutline);
    s_.circle(static_cast<float>(x), static_cast<float>(y), static_cast<float>(r), kOutline);
    s_.setFill(false);
  }
  void polyline(const std::vector<ShapePoint>& p, Rgb c) {
    for (size_t j = 0; j + 1 < p.size(); ++j) line(p[j].x, p[j].y, p[j + 1].x, p[j + 1].y, c);
  }
  // A dimension line from (x1, y1) to (x2, y2) with short end ticks across
  // it, and its letter beside the middle, offset by (lx, ly).
  void dimension(double x1, double y1, double x2, double y2, const char* letter, double lx, double ly) {
    const double len = std::hypot(x2 - x1, y2 - y1);
    if (len <= 0) return;
    const double nx = -(y2 - y1) / len * tick_, ny = (x2 - x1) / len * tick_;
    line(x1, y1, x2, y2, kDimension);
    line(x1 - nx, y1 - ny, x1 + nx, y1 + ny, kDimension);
    line(x2 - nx, y2 - ny, x2 + nx, y2 + ny, kDimension);
    labels_.push_back({letter, (x1 + x2) / 2 + lx, (y1 + y2) / 2 + ly});
  }
  void setTick(double t) { tick_ = t; }

  // Square view around everything drawn, with a margin; labels are placed
  // with their top left corner near the given point.
  void fit() {
    // A letter takes about a tenth of the view; keep every letter inside.
    const double size = std::max(maxX_ - minX_, maxY_ - minY_);
    for (const auto& l : labels_) {
      grow(l.x - 0.08 * size, l.y - 0.08 * size);
      grow(l.x + 0.08 * size, l.y + 0.08 * size);
    }
    const double span = std::max(maxX_ - minX_, maxY_ - minY_) * 1.15;
    const double cx = (minX_ + maxX_) / 2, cy = (minY_ + maxY_) / 2;
    s_.setScale(static_cast<float>(cx - span / 2), static_cast<float>(cy + span / 2), static_cast<float>(span),
                static_cast<float>(-span));
    // A label's anchor is its top left corner; shift it so the letter sits
    // centred on the point asked for (about a twelfth of the view per letter).
    int k = 0;
    for (const auto& l : labels_)
      s_.setLabel("dim" + std::to_string(++k), l.text, static_cast<float>(l.x - span * 0.03),
                  static_cast<float>(l.y + span * 0.05));
  }

 private:
  struct Letter {
    std::string text;
    double x, y;
  };
  void grow(double x, double y) {
    minX_ = std::min(minX_, x);
    maxX_ = std::max(maxX_, x);
    minY_ = std::min(minY_, y);
    maxY_ = std::max(maxY_, y);
  }

  PlotSurface& s_;
  std::vector<Letter> labels_;
  double tick_ = 0.06;
  double minX_ = 1e30, maxX_ = -1e30, minY_ = 1e30, maxY_ = -1e30;
};

// An irregular outline as an engineer might click it, for "User Defined".
std::vector<ShapePoint> exampleDrawing() {
  return {{0, 0}, {1.3f, -0.2f}, {2.1f, 0.5f}, {1.8f, 1.4f}, {0.9f, 1.6f}, {0.2f, 1.0f}, {0, 0}};
}

void drawDimensions(Sketch& k, int rocktype, const Dims& d) {
  const double g = 0.22;  // gap between the outline and a dimension line
  switch (rocktype) {
    case 1: case 2: case 3:
      k.dimension(0, 0, d.a, 0, "a", 0, 0.25);
      break;
    case 4:
      k.dimension(0, 0, d.a, 0, "a", 0, 0.25);
      k.dimension(d.a + g, -d.h / 2, d.a + g, d.h / 2, "h", 0.18, 0);
      break;
    case 5:
      k.dimension(0, -g, d.b, -g, "b", 0, -0.2);
      k.dimension(0, d.h + g, d.a, d.h + g, "a", 0, 0.2);
      k.dimension(d.a, d.h + g, d.a + d.c, d.h + g, "c", 0, 0.2);
      k.dimension(-g, 0, -g, d.h, "h", -0.18, 0);
      break;
    case 6: case 9:
      k.dimension(0, -g, d.b, -g, "b", 0, -0.2);
      k.dimension(0, d.h + g, d.a, d.h + g, "a", 0, 0.2);
      k.dimension(-g, 0, -g, d.h, "h", -0.18, 0);
      break;
    case 7: case 10: case 11: case 12: case 13:
      k.dimension(0, -g, d.b, -g, "b", 0, -0.2);
      break;
    case 8:
      k.dimension(0, -g, d.b, -g, "b", 0, -0.2);
      k.dimension(-g, 0, -g, d.h, "h", -0.18, 0);
      break;
    default:
      break;
  }
}

}  // namespace

void drawShapePicture(PlotSurface& s, int rocktype) {
  s.clear();
  s.hideAllLabels();
  if (rocktype < 1 || rocktype > 14) return;
  Sketch k(s);
  if (rocktype == 14) {
    const auto p = exampleDrawing();
    k.polyline(p, kOutline);
    for (size_t j = 0; j + 1 < p.size(); ++j) k.dot(p[j].x, p[j].y, 0.06);
    k.fit();
    return;
  }
  const Dims d = sampleDims(rocktype);
  k.polyline(shapePolygon(rocktype, d.a, d.b, d.c, d.h), kOutline);
  if (rocktype == 3) {
    // A sphere: the disc's outline with its equator, foreshortened.
    std::vector<ShapePoint> equator;
    for (int i = 0; i <= 24; ++i) {
      const double t = i * 6.283185307179586 / 24;
      equator.push_back({static_cast<float>(d.a * std::cos(t)), static_cast<float>(0.3 * d.a * std::sin(t))});
    }
    k.polyline(equator, colour::grey);
  }
  if (rocktype <= 4) k.dot(0, 0, 0.04);  // the centre the radius is measured from
  drawDimensions(k, rocktype, d);
  k.fit();
}

}  // namespace cragwend
