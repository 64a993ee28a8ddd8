// SPDX-License-Identifier: GPL-3.0-or-later
// A plot surface: a drawing area with a user scale, a list of drawing
// operations and labels placed in user units. The core draws on surfaces;
// one widget of the program paints any surface, and the SVG writer exports
// any surface. A polyline or a run of circles holds its points in the
// surface or refers to points held elsewhere under shared ownership
// (SharedPoints), so that large drawings such as the paths of a run need
// no copy of what the results already hold.
//
// User scale: (left, top) is the upper left corner and (left + width,
// top + height) the lower right one; a negative height makes y grow upwards.
#pragma once

#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/colours.h"

namespace cragwend {

struct UserScale {
  float left = 0, top = 0, width = 1, height = 1;
};

// A point of a polyline or of a run of circles, in user units.
struct PlotPoint {
  float x = 0, y = 0;
  friend bool operator==(const PlotPoint&, const PlotPoint&) = default;
};

// Points that live outside the surface: point i is (x[i * stride],
// y[i * stride]). Two float arrays of their own take stride 1; interleaved
// points (x, y, x, y, ...) take y = x + 1 and stride 2; any other record of
// floats takes its size in floats as the stride. The surface keeps owner for
// as long as it draws the points, so they outlive whatever else held them
// (the results of a run reset, a project closed); their holder must not
// change them while a surface shares owner. Points without an owner are not
// drawn.
struct SharedPoints {
  std::shared_ptr<const void> owner;
  const float* x = nullptr;
  const float* y = nullptr;
  size_t stride = 1;
};

// The points of a polyline or a run of circles, read one by one as values.
class PlotPoints {
 public:
  class Iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = PlotPoint;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = PlotPoint;
    Iterator() = default;
    Iterator(const PlotPoints* p, size_t i) : p_(p), i_(i) {}
    PlotPoint operator*() const { return (*p_)[i_]; }
    Iterator& operator++() { return ++i_, *this; }
    Iterator operator++(int) { Iterator old = *this; ++i_; return old; }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.i_ == b.i_; }

   private:
    const PlotPoints* p_ = nullptr;
    size_t i_ = 0;
  };

  PlotPoints() = default;
  PlotPoints(const float* x, const float* y, size_t stride, size_t n) : x_(x), y_(y), stride_(stride), n_(n) {}
  PlotPoints(const PlotPoint* p, size_t n) : points_(p), n_(n) {}
  size_t size() const { return n_; }
  bool empty() const { return n_ == 0; }
  PlotPoint operator[](size_t i) const { return points_ ? points_[i] : PlotPoint{x_[i * stride_], y_[i * stride_]}; }
  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, n_}; }

 private:
  const PlotPoint* points_ = nullptr;  // the surface's own buffer, else x_, y_
  const float* x_ = nullptr;
  const float* y_ = nullptr;
  size_t stride_ = 1, n_ = 0;
};

// One drawing operation. A polyline (the lines joining its points in order)
// and a run of circles (one circle of radius x2 around each of its points)
// keep count points: in the surface's point buffer from index first on, or,
// when first has kSharedPoints set, held elsewhere (SharedPoints) under the
// surface's reference first - kSharedPoints. A rock's path of n steps then
// costs 8 bytes a step, or nothing when it refers to the stored track, not
// the size of an operation per line. The members are ordered so that an
// operation packs into 32 bytes.
struct DrawOp {
  enum class Kind : std::uint8_t { Line, Box, FilledBox, Circle, Polyline, Circles, Lines };
  Kind kind = Kind::Line;
  bool filled = false;                    // a circle drawn while the fill was solid
  Rgb colour;                             // outline, or the fill of a filled box
  Rgb fill;                               // a filled circle's fill colour
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // a circle keeps its centre in x1, y1 and its radius in x2
  std::uint32_t first = 0, count = 0;     // the points of a polyline or a run of circles

  static constexpr std::uint32_t kSharedPoints = 0x80000000u;
};

// A label inside a surface. Its top edge is at y = top; its left edge at
// x = left, or, for a right-aligned label, its right edge at x = left (the
// caller's "left := x minus the label's own width").
struct PlotLabel {
  std::string text;
  float left = 0, top = 0;
  bool visible = false;
  bool alignRight = false;
};

// A rectangle placed on the surface (the zoom rectangle), in user units.
struct PlotRect {
  bool visible = false;
  float left = 0, top = 0, width = 0, height = 0;
  Rgb colour;
  bool filled = false;
};

class PlotSurface {
 public:
  explicit PlotSurface(std::string name = {}, Rgb background = colour::white, bool persistent = false);

  const std::string& name() const { return name_; }
  Rgb background() const { return background_; }
  bool persistent() const { return persistent_; }

  // Sets the user scale. A zero (or non-finite) width or height is refused,
  // as the windowing system refuses it: returns false and keeps the old scale.
  bool setScale(float left, float top, float width, float height);
  bool setScale(const UserScale& s) { return setScale(s.left, s.top, s.width, s.height); }
  // Scale to corners (x1, y1)-(x2, y2).
  bool scaleToCorners(float x1, float y1, float x2, float y2);
  const UserScale& scale() const { return scale_; }

  void clear();
  void line(float x1, float y1, float x2, float y2, Rgb c = colour::black);
  void box(float x1, float y1, float x2, float y2, Rgb c);
  void filledBox(float x1, float y1, float x2, float y2, Rgb c);
  void circle(float x, float y, float r, Rgb c = colour::black);
  void setFill(bool solid, Rgb c = colour::black);
  // The lines from (x[i], y[i]) to (x[i + 1], y[i + 1]), i = 0 .. n - 2, as
  // one operation: what n - 1 calls of line() draw, in the same order. Fewer
  // than two points draw nothing.
  void polyline(const float* x, const float* y, size_t n, Rgb c = colour::black);
  // The same lines as separate lines: what n - 1 calls of line() draw, drawn
  // and written as those are (a polyline is a path of its own, thinned to
  // its pixels), in 8 bytes a point instead of an operation a line.
  void lines(const float* x, const float* y, size_t n, Rgb c = colour::black);
  // A circle of radius r around each (x[i], y[i]), i = 0 .. n - 1, filled as
  // setFill last said, as one operation: what n calls of circle() draw.
  void circles(const float* x, const float* y, size_t n, float r, Rgb c = colour::black);
  // The same with n points held elsewhere, which the surface refers to
  // instead of copying them; it keeps p.owner until it is cleared or
  // destroyed.
  void polyline(const SharedPoints& p, size_t n, Rgb c = colour::black);
  void circles(const SharedPoints& p, size_t n, float r, Rgb c = colour::black);
  // Room for this many more operations and points, so that a large drawing
  // is made without regrowing (and for a while doubling) its buffers.
  void reserve(size_t ops, size_t points);

  const std::vector<DrawOp>& ops() const { return ops_; }
  // The points of a polyline or a run of circles; empty for other operations
  // and for operations not of this surface. Valid until the surface is
  // cleared, drawn on or destroyed.
  PlotPoints points(const DrawOp& op) const;

  // Labels by name ("Label(3)", "xtitle"); setLabel makes it visible.
  void setLabel(const std::string& name, std::string text, float left, float top, bool alignRight = false);
  void hideLabel(const std::string& name);
  void hideAllLabels();
  const std::map<std::string, PlotLabel>& labels() const { return labels_; }
  const PlotLabel* label(const std::string& name) const;

  PlotRect& zoomRect() { return zoomRect_; }
  const PlotRect& zoomRect() const { return zoomRect_; }
  void changedOverlay() { ++revision_; }

  // Counters a painter uses to repaint only what is new: generation changes
  // when the drawing must be painted from scratch (clear, a new scale, labels
  // or overlay changed); revision changes on every change at all.
  std::uint64_t generation() const { return generation_; }
  std::uint64_t revision() const { return revision_; }

 private:
  void restart();
  bool pointsFit(size_t n) const;
  void joined(DrawOp::Kind kind, const float* x, const float* y, size_t n, Rgb c);
  void appendPoints(const float* x, const float* y, size_t n);
  bool addShared(const SharedPoints& p, size_t n, DrawOp op);

  // Where the points of an operation with shared points are.
  struct PointsRef {
    const float* x;
    const float* y;
    size_t stride, count;
  };

  std::string name_;
  Rgb background_;
  bool persistent_;
  UserScale scale_;
  std::vector<DrawOp> ops_;
  std::vector<PlotPoint> points_;
  std::vector<PointsRef> refs_;
  std::vector<std::shared_ptr<const void>> owners_;  // of the shared points, each once in a row
  bool fillSolid_ = false;
  Rgb fillColour_;
  std::map<std::string, PlotLabel> labels_;
  PlotRect zoomRect_;
  std::uint64_t generation_ = 1, revision_ = 1;
};

}  // namespace cragwend
