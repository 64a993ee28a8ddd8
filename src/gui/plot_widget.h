// SPDX-License-Identifier: GPL-3.0-or-later
// The one widget that paints any core plot surface at its user scale (y up
// where the height is negative), with its labels and its zoom rectangle, and
// reports mouse events in user units. The wheel zooms in and out about the
// pointer and the middle button drags the view; a middle double click puts
// it back. The view is the widget's own: the surface keeps its scale, and a
// new scale of the surface (a fit, a zoom of the window's own) starts from
// the whole again. A ruler beside a plot follows the plot's view along its
// axis.
//
// The drawing operations are painted into a cached picture at the widget's
// size and pixel ratio. An expose only copies the picture; operations added
// since the last paint (the marks of an animated run) are painted onto it
// incrementally; the picture is painted from scratch only when the surface
// was cleared or rescaled, or the widget resized. Small unfilled circles
// (the marks of an animated run) are blended from stamps of the painter's
// own circles. Labels and the zoom rectangle are drawn over the picture on
// every paint.
#pragma once

#include <QWidget>
#include <cstdint>
#include <memory>

#include "base/plot_surface.h"

namespace cragwend {
class PlotSurface;
struct DrawOp;
}

namespace cragwend::gui {

class PlotWidget : public QWidget {
  Q_OBJECT
 public:
  explicit PlotWidget(const PlotSurface* surface = nullptr, QWidget* parent = nullptr);
  ~PlotWidget() override;
  void setSurface(const PlotSurface* surface);
  const PlotSurface* surface() const { return surface_; }
  // A few lines and circles painted over the surface on every paint, at the
  // surface's scale, two pixels wide (the editors' chosen row); null: none.
  void setOverlay(const PlotSurface* overlay);

  // The part of the surface shown: zoom (1: all of it) and where its
  // top left lies, as a fraction of the surface's extent, per axis.
  struct View {
    double zoomX = 1, zoomY = 1, fx = 0, fy = 0;
    bool operator==(const View&) const = default;
  };
  const View& view() const { return view_; }
  // Zooms by factor about the pixel at; pans by a pixel offset; resets.
  void zoomAt(QPointF at, double factor);
  void panBy(QPointF pixels);
  void resetView();
  // This widget shows the leader's view along one axis (a ruler), and
  // takes no zoom of its own.
  void followView(PlotWidget* leader, Qt::Orientation axis);

 signals:
  void viewChanged();

 public:

  // Pixel position to user units, and back.
  QPointF toUser(QPointF pixel) const;
  QPointF toPixel(QPointF user) const;

  // How often the cached picture was painted from scratch, and how many
  // operations were painted onto it in all (for tests and benchmarks).
  std::uint64_t fullRenders() const;
  std::uint64_t opsRendered() const;

 public slots:
  // Schedules a repaint of what changed since the last paint: only the area
  // of new operations when the surface merely grew. Cheap when nothing changed.
  void refresh();

 signals:
  void mousePressed(float x, float y, Qt::MouseButton button);
  void mouseMoved(float x, float y, Qt::MouseButtons buttons);
  void mouseReleased(float x, float y, Qt::MouseButton button);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;

 private:
  struct Cache;
  void bringPictureUpToDate();
  void paintOps(QPainter& g, size_t from, size_t to, bool rastered) const;
  void paintPolyline(QPainter& g, const DrawOp& op) const;
  void paintCircle(QPainter& g, QPointF centre, double rpx, const DrawOp& op, bool rastered) const;
  size_t paintWork(size_t from, size_t to, bool countStamped) const;
  // Whether stamps may paint the operation; devPerUnit is device pixels per user unit.
  static bool stamped(const DrawOp& op, double devPerUnit);
  QRectF opBounds(const DrawOp& op) const;
  void paintOverlay(QPainter& g) const;

  // The surface's scale narrowed to the view.
  UserScale shown() const;
  void setView(const View& v);
  // A new scale of the surface shows the whole again.
  void followScale();

  const PlotSurface* surface_;
  const PlotSurface* overlay_ = nullptr;
  View view_;
  UserScale seenScale_{};
  bool interactive_ = true;
  bool panning_ = false;
  QPointF panFrom_;
  std::unique_ptr<Cache> cache_;
};

}  // namespace cragwend::gui
