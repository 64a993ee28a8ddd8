// The one widget that paints any core plot surface at its user scale (y up
// where the height is negative), with its labels and its zoom rectangle, and
// reports mouse events in user units.
#pragma once

#include <QWidget>

namespace cragwend {
class PlotSurface;
}

namespace cragwend::gui {

class PlotWidget : public QWidget {
  Q_OBJECT
 public:
  explicit PlotWidget(const PlotSurface* surface = nullptr, QWidget* parent = nullptr);
  ~PlotWidget() override;
  void setSurface(const PlotSurface* surface);
  const PlotSurface* surface() const { return surface_; }

  // Pixel position to user units, and back.
  QPointF toUser(QPointF pixel) const;
  QPointF toPixel(QPointF user) const;

 public slots:
  // Repaints when the surface changed since the last paint (cheap otherwise).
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

 private:
  struct Cache;
  const PlotSurface* surface_;
  Cache* cache_;
};

}  // namespace cragwend::gui
