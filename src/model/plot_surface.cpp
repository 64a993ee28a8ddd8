// Plot surface operations; see plot_surface.h.
#include "model/plot_surface.h"

#include <cmath>

namespace cragwend {

// Records drawing operations and named labels under a scale, for a reader to draw later. Adding a
// shape raises only the revision, while a new scale, a clear or a label change raises the
// generation as well, which tells appended shapes from a change to what was there before.
PlotSurface::PlotSurface(std::string name, Rgb background, bool persistent)
    : name_(std::move(name)), background_(background), persistent_(persistent) {}

void PlotSurface::restart() {
  ++generation_;
  ++revision_;
}

// A rejected scale leaves the old one and both counters untouched. Negative extents are accepted:
// corners (0, 50) and (100, 0) give width 100 and height -50.
bool PlotSurface::setScale(float left, float top, float width, float height) {
  if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(width) ||
      !std::isfinite(height) || width == 0.0f || height == 0.0f)
    return false;
  scale_ = {left, top, width, height};
  restart();
  return true;
}

bool PlotSurface::scaleToCorners(float x1, float y1, float x2, float y2) {
  return setScale(x1, y1, x2 - x1, y2 - y1);
}

void PlotSurface::clear() {
  ops_.clear();
  restart();
}

void PlotSurface::line(float x1, float y1, float x2, float y2, Rgb c) {
  ops_.push_back({DrawOp::Kind::Line, x1, y1, x2, y2, c, false, {}});
  ++revision_;
}

void PlotSurface::box(float x1, float y1, float x2, float y2, Rgb c) {
  ops_.push_back({DrawOp::Kind::Box, x1, y1, x2, y2, c, false, {}});
  ++revision_;
}

void PlotSurface::filledBox(float x1, float y1, float x2, float y2, Rgb c) {
  ops_.push_back({DrawOp::Kind::FilledBox, x1, y1, x2, y2, c, true, c});
  ++revision_;
}

// Takes the fill in force at this moment, so setFill must come first and does not alter circles
// already recorded.
void PlotSurface::circle(float x, float y, float r, Rgb c) {
  ops_.push_back({DrawOp::Kind::Circle, x, y, r, 0, c, fillSolid_, fillColour_});
  ++revision_;
}

void PlotSurface::setFill(bool solid, Rgb c) {
  fillSolid_ = solid;
  fillColour_ = c;
}

void PlotSurface::setLabel(const std::string& name, std::string text, float left, float top,
                           bool alignRight) {
  labels_[name] = PlotLabel{std::move(text), left, top, true, alignRight};
  restart();
}

void PlotSurface::hideLabel(const std::string& name) {
  auto it = labels_.find(name);
  // An unknown or already hidden label returns early, which avoids raising the counters for no
  // visible change.
  if (it == labels_.end() || !it->second.visible) return;
  it->second.visible = false;
  restart();
}

void PlotSurface::hideAllLabels() {
  for (auto& [name, label] : labels_) label.visible = false;
  restart();
}

const PlotLabel* PlotSurface::label(const std::string& name) const {
  auto it = labels_.find(name);
  return it == labels_.end() ? nullptr : &it->second;
}

}  // namespace cragwend
