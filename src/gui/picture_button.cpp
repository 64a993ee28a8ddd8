// SPDX-License-Identifier: GPL-3.0-or-later
// Picture buttons; see picture_button.h.
#include "gui/picture_button.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <memory>

namespace cragwend::gui {

namespace {
// The pressed twin is this many logical pixels larger on every side.
constexpr int kTwinGrowth = 2;
}  // namespace

PictureFn svgPicture(const QByteArray& svg) {
  auto renderer = std::make_shared<QSvgRenderer>(svg);
  return [renderer](QPainter& g, const QRectF& r) { renderer->render(&g, r); };
}

PictureImage::PictureImage(PictureFn paint, bool framed, QWidget* parent)
    : QWidget(parent), paint_(std::move(paint)), framed_(framed) {
  // The button around it takes every mouse event, so a press keeps its grab
  // while the two pictures swap.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PictureImage::paintEvent(QPaintEvent*) {
  QPainter g(this);
  g.setRenderHint(QPainter::Antialiasing, true);
  QRectF inner = QRectF(rect());
  if (framed_) {
    g.fillRect(rect(), palette().color(QPalette::Midlight));
    g.setPen(QPen(palette().color(QPalette::Shadow), 1));
    g.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    inner.adjust(2, 2, -2, -2);
  }
  if (paint_) paint_(g, inner);
}

PictureButton::PictureButton(const QString& normalName, const QString& pressedName, PictureFn paint, int side,
                             QWidget* parent)
    : QWidget(parent), side_(side) {
  setMouseTracking(true);
  const int outer = side + 2 * kTwinGrowth;
  setFixedSize(outer, outer);
  normal_ = new PictureImage(paint, false, this);
  normal_->setObjectName(normalName);
  normal_->setGeometry(kTwinGrowth, kTwinGrowth, side, side);
  // The twin covers the normal picture's place and a little more; its frame
  // takes two pixels, so the picture inside grows by what the frame leaves.
  pressed_ = new PictureImage(paint, true, this);
  pressed_->setObjectName(pressedName);
  pressed_->setGeometry(0, 0, outer, outer);
  pressed_->hide();
}

QSize PictureButton::sizeHint() const { return QSize(side_ + 2 * kTwinGrowth, side_ + 2 * kTwinGrowth); }

void PictureButton::mousePressEvent(QMouseEvent* e) {
  if (down_ == Qt::NoButton) {
    down_ = e->button();
    normal_->hide();
    pressed_->show();
  }
  e->accept();
}

void PictureButton::mouseMoveEvent(QMouseEvent* e) {
  emit hovered();
  e->accept();
}

void PictureButton::mouseReleaseEvent(QMouseEvent* e) {
  if (down_ == Qt::NoButton || e->button() != down_) return;
  down_ = Qt::NoButton;
  pressed_->hide();
  normal_->show();
  e->accept();
  emit released(e->button());
}

// A double click is a second press for this button: the twin shows again and
// the release that follows runs the command again, as two clicks would.
void PictureButton::mouseDoubleClickEvent(QMouseEvent* e) { mousePressEvent(e); }

}  // namespace cragwend::gui
