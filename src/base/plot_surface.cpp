// SPDX-License-Identifier: GPL-3.0-or-later
// Plot surface operations; see plot_surface.h.
#include "base/plot_surface.h"

#include <cmath>
#include <limits>

namespace cragwend {

// Records drawing calls as a list of operations that a painter or exporter can read back; nothing
// is painted here. Drawing appends to ops_ and raises revision_, while scale and label changes and
// clearing go through restart, which raises generation_ as well. Runs of points are either copied
// into points_ or referred to through refs_, with owners_ keeping the shared storage alive. The
// current fill is copied into each circle operation, so a later setFill leaves earlier circles
// alone.
PlotSurface::PlotSurface(std::string name, Rgb background, bool persistent)
    : name_(std::move(name)), background_(background), persistent_(persistent) {}

void PlotSurface::restart() {
  ++generation_;
  ++revision_;
}

// Negative extents are allowed, since they flip an axis. A refused scale leaves the counters
// alone, so it causes no repaint.
bool PlotSurface::setScale(float left, float top, float width, float height) {
  if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(width) ||
      !std::isfinite(height) || width == 0.0f || height == 0.0f)
    return false;
  scale_ = {left, top, width, height};
  restart();
  return true;
}

bool PlotSurface::scaleToCorners(float x1, float y1, float x2, float y2) {
  // Corners (0, 100) and (200, 0) give width 200 and height -100, so y grows upwards; corners
  // sharing an x or y are refused.
  return setScale(x1, y1, x2 - x1, y2 - y1);
}

// The scale, fill, labels and zoom rectangle survive a clear.
void PlotSurface::clear() {
  // The buffers are given back rather than kept for the next drawing: the
  // marks of an animated run of many rocks would otherwise hold their memory
  // for as long as the surface lives.
  std::vector<DrawOp>().swap(ops_);
  std::vector<PlotPoint>().swap(points_);
  std::vector<PointsRef>().swap(refs_);
  // This may free the shared points if the surface was their last owner, so refs_ must be emptied
  // along with it.
  std::vector<std::shared_ptr<const void>>().swap(owners_);
  restart();
}

void PlotSurface::line(float x1, float y1, float x2, float y2, Rgb c) {
  ops_.push_back({DrawOp::Kind::Line, false, c, {}, x1, y1, x2, y2});
  ++revision_;
}

void PlotSurface::box(float x1, float y1, float x2, float y2, Rgb c) {
  ops_.push_back({DrawOp::Kind::Box, false, c, {}, x1, y1, x2, y2});
  ++revision_;
}

void PlotSurface::filledBox(float x1, float y1, float x2, float y2, Rgb c) {
  ops_.push_back({DrawOp::Kind::FilledBox, true, c, c, x1, y1, x2, y2});
  ++revision_;
}

void PlotSurface::circle(float x, float y, float r, Rgb c) {
  // The radius takes the x2 slot and y2 is unused.
  ops_.push_back({DrawOp::Kind::Circle, fillSolid_, c, fillColour_, x, y, r, 0});
  ++revision_;
}

void PlotSurface::setFill(bool solid, Rgb c) {
  // No counter moves, because the fill affects only circles drawn afterwards.
  fillSolid_ = solid;
  fillColour_ = c;
}

// Point indices are 31-bit (the top bit of first marks shared points): a
// buffer of more than two thousand million points (16 GB) is drawn op by op
// instead.
bool PlotSurface::pointsFit(size_t n) const {
  constexpr size_t kMax = DrawOp::kSharedPoints - 1;
  // Testing n first keeps kMax - n from wrapping, and subtracting avoids a sum that could
  // overflow.
  return n <= kMax && points_.size() <= kMax - n;
}

void PlotSurface::appendPoints(const float* x, const float* y, size_t n) {
  for (size_t i = 0; i < n; ++i) points_.push_back({x[i], y[i]});
}

void PlotSurface::polyline(const float* x, const float* y, size_t n, Rgb c) {
  joined(DrawOp::Kind::Polyline, x, y, n, c);
}

void PlotSurface::lines(const float* x, const float* y, size_t n, Rgb c) { joined(DrawOp::Kind::Lines, x, y, n, c); }

void PlotSurface::joined(DrawOp::Kind kind, const float* x, const float* y, size_t n, Rgb c) {
  if (n < 2) return;
  if (!pointsFit(n)) {
    for (size_t i = 1; i < n; ++i) line(x[i - 1], y[i - 1], x[i], y[i], c);
    return;
  }
  DrawOp op{kind, false, c, {}};
  // first must be taken before appendPoints grows the buffer, or it would point past the run.
  op.first = static_cast<std::uint32_t>(points_.size());
  op.count = static_cast<std::uint32_t>(n);
  appendPoints(x, y, n);
  ops_.push_back(op);
  ++revision_;
}

void PlotSurface::circles(const float* x, const float* y, size_t n, float r, Rgb c) {
  if (n == 0) return;
  if (!pointsFit(n)) {
    for (size_t i = 0; i < n; ++i) circle(x[i], y[i], r, c);
    return;
  }
  DrawOp op{DrawOp::Kind::Circles, fillSolid_, c, fillColour_, 0, 0, r, 0};
  op.first = static_cast<std::uint32_t>(points_.size());
  op.count = static_cast<std::uint32_t>(n);
  appendPoints(x, y, n);
  ops_.push_back(op);
  ++revision_;
}

bool PlotSurface::addShared(const SharedPoints& p, size_t n, DrawOp op) {
  if (!p.owner || !p.x || !p.y || n > std::numeric_limits<std::uint32_t>::max() ||
      refs_.size() >= DrawOp::kSharedPoints)
    return false;
  // The flag bit separates the two index spaces: the third shared run gets 0x80000002, meaning
  // refs_[2].
  op.first = DrawOp::kSharedPoints | static_cast<std::uint32_t>(refs_.size());
  op.count = static_cast<std::uint32_t>(n);
  refs_.push_back({p.x, p.y, p.stride, n});
  // Only the last owner is compared, so runs owned by A, A, B, A store A, B, A. The repeat is
  // harmless and spares a search.
  if (owners_.empty() || owners_.back() != p.owner) owners_.push_back(p.owner);
  ops_.push_back(op);
  ++revision_;
  return true;
}

void PlotSurface::polyline(const SharedPoints& p, size_t n, Rgb c) {
  if (n < 2) return;
  addShared(p, n, DrawOp{DrawOp::Kind::Polyline, false, c, {}});
}

void PlotSurface::circles(const SharedPoints& p, size_t n, float r, Rgb c) {
  if (n == 0) return;
  addShared(p, n, DrawOp{DrawOp::Kind::Circles, fillSolid_, c, fillColour_, 0, 0, r, 0});
}

// Both numbers are added to the current sizes, since vector::reserve takes a total.
void PlotSurface::reserve(size_t ops, size_t points) {
  ops_.reserve(ops_.size() + ops);
  points_.reserve(points_.size() + points);
}

PlotPoints PlotSurface::points(const DrawOp& op) const {
  if (op.kind != DrawOp::Kind::Polyline && op.kind != DrawOp::Kind::Circles && op.kind != DrawOp::Kind::Lines)
    return {};
  // An operation of another surface (or of one cleared since) gets nothing
  // rather than points beyond the buffer.
  if (op.first & DrawOp::kSharedPoints) {
    const size_t i = op.first & ~DrawOp::kSharedPoints;
    if (i >= refs_.size() || op.count > refs_[i].count) return {};
    const PointsRef& r = refs_[i];
    return {r.x, r.y, r.stride, op.count};
  }
  // The first test keeps the subtraction from wrapping. With 10 points, first 8 and count 3, only
  // 2 remain, so the result is empty.
  if (op.first > points_.size() || op.count > points_.size() - op.first) return {};
  return {points_.data() + op.first, op.count};
}

void PlotSurface::setLabel(const std::string& name, std::string text, float left, float top,
                           bool alignRight) {
  // The whole label is replaced, so a hidden one reappears and its old alignment is lost.
  labels_[name] = PlotLabel{std::move(text), left, top, true, alignRight};
  restart();
}

void PlotSurface::hideLabel(const std::string& name) {
  auto it = labels_.find(name);
  // Hiding an unknown or already hidden label changes nothing, so it avoids a full repaint.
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
  // Hidden labels are returned too, so callers must check visible.
  return it == labels_.end() ? nullptr : &it->second;
}

}  // namespace cragwend
