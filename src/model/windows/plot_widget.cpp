// Plot widget; see plot_widget.h. Paints the whole surface on every paint
// event (the simple form; large surfaces are cached by the program later).
#include "model/windows/plot_widget.h"

#include <QMouseEvent>
#include <QPainter>

#include "model/plot_surface.h"

namespace cragwend::gui {

// Revision of the surface at the last completed paint. refresh compares it with the current one to
// decide whether a repaint is due.
struct PlotWidget::Cache {
  std::uint64_t paintedRevision = 0;
};

namespace {
QColor qcolour(Rgb c) { return QColor(c.r, c.g, c.b); }
}  // namespace

PlotWidget::PlotWidget(const PlotSurface* surface, QWidget* parent)
    : QWidget(parent), surface_(surface), cache_(new Cache) {
  // Without tracking, Qt sends move events only while a button is held, and mouseMoved would stay
  // silent on plain hovering.
  setMouseTracking(true);
  // Qt no longer erases the background first, so every path through paintEvent has to fill the
  // whole rectangle.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(40, 20);
}

// The widget owns the cache but not the surface, which must outlive it or be replaced through
// setSurface.
PlotWidget::~PlotWidget() { delete cache_; }

// Calls update directly instead of refresh, because the new surface may happen to carry the
// revision painted last.
void PlotWidget::setSurface(const PlotSurface* surface) {
  surface_ = surface;
  cache_->paintedRevision = 0;
  update();
}

QPointF PlotWidget::toUser(QPointF px) const {
  if (!surface_) return px;
  const UserScale& s = surface_->scale();
  // On a scale of left -0.5 and width 20.5, pixel 10 of a 410 pixel wide widget gives -0.5 + 10 /
  // 410 * 20.5 = 0. The lower bound of 1 avoids dividing by zero while the widget has no size.
  return {s.left + px.x() / std::max(1, width()) * s.width, s.top + px.y() / std::max(1, height()) * s.height};
}

// Inverse of toUser; the scale's width and height must not be zero.
QPointF PlotWidget::toPixel(QPointF u) const {
  if (!surface_) return u;
  const UserScale& s = surface_->scale();
  return {(u.x() - s.left) / s.width * width(), (u.y() - s.top) / s.height * height()};
}

void PlotWidget::refresh() {
  if (surface_ && surface_->revision() != cache_->paintedRevision) update();
}

void PlotWidget::paintEvent(QPaintEvent*) {
  QPainter g(this);
  if (!surface_) {
    g.fillRect(rect(), palette().window());
    return;
  }
  g.fillRect(rect(), qcolour(surface_->background()));
  g.setRenderHint(QPainter::Antialiasing, true);
  // Circle radii are in x units and use this factor in both directions, so circles stay round when
  // the two axes are scaled differently.
  const double pxPerUnit = width() / std::abs(static_cast<double>(surface_->scale().width));
  for (const DrawOp& op : surface_->ops()) {
    g.setPen(QPen(qcolour(op.colour), 0));
    switch (op.kind) {
      case DrawOp::Kind::Line:
        g.drawLine(toPixel({op.x1, op.y1}), toPixel({op.x2, op.y2}));
        break;
      case DrawOp::Kind::Box:
        g.setBrush(Qt::NoBrush);
        // With y up, the second corner can lie above or left of the first, which gives a negative
        // size until normalized.
        g.drawRect(QRectF(toPixel({op.x1, op.y1}), toPixel({op.x2, op.y2})).normalized());
        break;
      case DrawOp::Kind::FilledBox:
        g.fillRect(QRectF(toPixel({op.x1, op.y1}), toPixel({op.x2, op.y2})).normalized(), qcolour(op.colour));
        break;
      case DrawOp::Kind::Circle: {
        const double r = op.x2 * pxPerUnit;
        g.setBrush(op.filled ? QBrush(qcolour(op.fill)) : QBrush(Qt::NoBrush));
        g.drawEllipse(toPixel({op.x1, op.y1}), r, r);
        break;
      }
    }
  }
  // Drops the fill of the last circle, which would otherwise fill the zoom outline below.
  g.setBrush(Qt::NoBrush);
  const QFontMetrics fm(font());
  for (const auto& [name, label] : surface_->labels()) {
    if (!label.visible) continue;
    QPointF at = toPixel({label.left, label.top});
    const QString text = QString::fromStdString(label.text);
    // A right-aligned label ends at its position: a text 60 pixels wide placed at 200 starts at
    // 140.
    if (label.alignRight) at.rx() -= fm.horizontalAdvance(text);
    g.setPen(Qt::black);
    // drawText expects the baseline, whereas a label stores its top, hence the added ascent.
    g.drawText(QPointF(at.x(), at.y() + fm.ascent()), text);
  }
  const PlotRect& z = surface_->zoomRect();
  if (z.visible) {
    // The zoom height is subtracted, unlike the scale's: top 8 and height 3 span y = 8 down to 5.
    const QRectF r = QRectF(toPixel({z.left, z.top}), toPixel({z.left + z.width, z.top - z.height})).normalized();
    if (z.filled) g.fillRect(r, qcolour(z.colour));
    else {
      g.setPen(QPen(qcolour(z.colour), 1));
      g.drawRect(r);
    }
  }
  cache_->paintedRevision = surface_->revision();
}

void PlotWidget::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // The pixel mapping depends on the size while the revision stays the same, so refresh would miss
  // this change.
  update();
}

void PlotWidget::mousePressEvent(QMouseEvent* e) {
  const QPointF u = toUser(e->position());
  emit mousePressed(static_cast<float>(u.x()), static_cast<float>(u.y()), e->button());
}

void PlotWidget::mouseMoveEvent(QMouseEvent* e) {
  const QPointF u = toUser(e->position());
  // A move is caused by no single button, so the set of buttons held is reported.
  emit mouseMoved(static_cast<float>(u.x()), static_cast<float>(u.y()), e->buttons());
}

void PlotWidget::mouseReleaseEvent(QMouseEvent* e) {
  const QPointF u = toUser(e->position());
  emit mouseReleased(static_cast<float>(u.x()), static_cast<float>(u.y()), e->button());
}

}  // namespace cragwend::gui
