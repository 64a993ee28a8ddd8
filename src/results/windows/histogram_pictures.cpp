// SPDX-License-Identifier: GPL-3.0-or-later
// Histogram button pictures; see histogram_pictures.h.
//
// Drawn on a 32 by 32 grid scaled to the button, so they stay sharp at any
// display scaling.
#include "results/windows/histogram_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cmath>

#include "results/histogram.h"

namespace cragwend::gui {

namespace {

const QColor kInk(40, 40, 40);
const QColor kPointDisc(128, 128, 128);

void arrowHead(QPainter& g, QPointF tip, QPointF dir) {
  // dir is a unit vector along the arrow; the head is 5 units long, 3.5 wide.
  const QPointF n(-dir.y(), dir.x());
  QPainterPath head;
  head.moveTo(tip);
  head.lineTo(tip - 5 * dir + 3 * n);
  head.lineTo(tip - 5 * dir - 3 * n);
  head.closeSubpath();
  g.fillPath(head, kInk);
}

void arrow(QPainter& g, QPointF from, QPointF to) {
  const QPointF d = to - from;
  const double len = std::hypot(d.x(), d.y());
  const QPointF dir = d / len;
  g.drawLine(from, to - 3 * dir);
  arrowHead(g, to, dir);
}

void quantitySymbol(QPainter& g, Quantity q) {
  g.setPen(QPen(kInk, 2.2, Qt::SolidLine, Qt::RoundCap));
  g.setBrush(Qt::NoBrush);
  switch (q) {
    case Quantity::Vertical:
      arrow(g, {7, 2.5}, {7, 15});
      break;
    case Quantity::Horizontal:
      arrow(g, {3, 8}, {16, 8});
      break;
    case Quantity::Angular: {
      // Three quarters of a turn, counter-clockwise like a positive spin.
      const QRectF ring(2.5, 2.5, 10, 10);
      g.drawArc(ring, 90 * 16, 270 * 16);
      arrowHead(g, {7.5, 2.5}, {-1, 0});
      break;
    }
    case Quantity::Absolute: {
      // The resultant over its two components, drawn thin and dashed.
      g.setPen(QPen(kInk, 1, Qt::DashLine));
      g.drawLine(QPointF(3, 3), QPointF(15, 3));
      g.drawLine(QPointF(15, 3), QPointF(15, 14));
      g.setPen(QPen(kInk, 2.2, Qt::SolidLine, Qt::RoundCap));
      arrow(g, {3, 3}, {15, 14});
      break;
    }
    case Quantity::Energy: {
      QFont f(QStringLiteral("Sans Serif"));
      f.setPixelSize(10);
      f.setBold(true);
      g.setFont(f);
      g.setPen(kInk);
      g.drawText(QRectF(0, 0, 17, 15), Qt::AlignCenter, QStringLiteral("kJ"));
      break;
    }
  }
}

void pointNumber(QPainter& g, int point) {
  const QRectF disc(19.5, 1.5, 11, 11);
  g.setPen(Qt::NoPen);
  g.setBrush(kPointDisc);
  g.drawEllipse(disc);
  QFont f(QStringLiteral("Sans Serif"));
  f.setPixelSize(9);
  f.setBold(true);
  g.setFont(f);
  g.setPen(Qt::white);
  g.drawText(disc, Qt::AlignCenter, QString::number(point));
}

// Four bars on a base line across the lower third, clear of the symbol and
// the point number above them.
void bars(QPainter& g, QColor bar) {
  constexpr std::array<double, 4> heights{4, 10, 7, 2.5};
  g.setPen(QPen(kInk, 0.8));
  g.setBrush(bar);
  for (size_t i = 0; i < heights.size(); ++i) {
    const double x = 4 + 6.0 * static_cast<double>(i);
    g.drawRect(QRectF(x, 29 - heights[i], 6, heights[i]));
  }
  g.setPen(QPen(kInk, 1.2));
  g.drawLine(QPointF(2.5, 29), QPointF(29.5, 29));
}

}  // namespace

PictureFn histogramButtonPicture(const HistogramMember& m) {
  const Quantity q = m.quantity;
  const int point = m.point;
  const QColor bar(m.bar.r, m.bar.g, m.bar.b);
  return [q, point, bar](QPainter& g, const QRectF& r) {
    g.save();
    g.translate(r.topLeft());
    g.scale(r.width() / 32.0, r.height() / 32.0);
    g.setRenderHint(QPainter::Antialiasing, true);
    g.setPen(QPen(bar, 1.5));
    g.setBrush(Qt::white);
    g.drawRoundedRect(QRectF(0.75, 0.75, 30.5, 30.5), 3, 3);
    bars(g, bar);
    quantitySymbol(g, q);
    pointNumber(g, point);
    g.restore();
  };
}

}  // namespace cragwend::gui
