// A plot surface: a drawing area with a user scale, a list of drawing
// operations and labels placed in user units. The core draws on surfaces;
// one widget of the program paints any surface, and the SVG writer exports
// any surface.
//
// User scale: (left, top) is the upper left corner and (left + width,
// top + height) the lower right one; a negative height makes y grow upwards.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "model/colours.h"

namespace cragwend {

struct UserScale {
  float left = 0, top = 0, width = 1, height = 1;
};

struct DrawOp {
  enum class Kind : std::uint8_t { Line, Box, FilledBox, Circle };
  Kind kind = Kind::Line;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // a circle keeps its centre in x1, y1 and its radius in x2
  Rgb colour;                             // outline, or the fill of a filled box
  bool filled = false;                    // a circle drawn while the fill was solid
  Rgb fill;                               // its fill colour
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

  const std::vector<DrawOp>& ops() const { return ops_; }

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

  std::string name_;
  Rgb background_;
  bool persistent_;
  UserScale scale_;
  std::vector<DrawOp> ops_;
  bool fillSolid_ = false;
  Rgb fillColour_;
  std::map<std::string, PlotLabel> labels_;
  PlotRect zoomRect_;
  std::uint64_t generation_ = 1, revision_ = 1;
};

}  // namespace cragwend
