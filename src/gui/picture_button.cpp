// SPDX-License-Identifier: GPL-3.0-or-later
// Picture buttons; see picture_button.h.
#include "gui/picture_button.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QSvgRenderer>
#include <memory>

namespace cragwend::gui {

namespace {
// The pressed twin is this many logical pixels larger on every side.
constexpr int kTwinGrowth = 2;

// What assistive tools see: a push button with its accessible name whose
// press action runs the command.
class AccessiblePictureButton : public QAccessibleWidget {
 public:
  explicit AccessiblePictureButton(PictureButton* b) : QAccessibleWidget(b, QAccessible::Button) {
    addControllingSignal(QStringLiteral("released(Qt::MouseButton)"));
  }
  QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
  void doAction(const QString& name) override {
    if (name == pressAction()) static_cast<PictureButton*>(widget())->activate();
    else QAccessibleWidget::doAction(name);
  }
};

QAccessibleInterface* accessibleFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("cragwend::gui::PictureButton") && object && object->isWidgetType())
    return new AccessiblePictureButton(static_cast<PictureButton*>(object));
  return nullptr;
}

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
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(accessibleFactory);
    return true;
  }();
  (void)factoryInstalled;
  setMouseTracking(true);
  // Tab reaches it; a click does not take the focus from the window it acts on.
  setFocusPolicy(Qt::TabFocus);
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

void PictureButton::activate() {
  if (down_ != Qt::NoButton) return;
  normal_->show();
  pressed_->hide();
  emit released(Qt::LeftButton);
}

void PictureButton::keyPressEvent(QKeyEvent* e) {
  const bool press = e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
  if (press && !e->isAutoRepeat() && e->modifiers() == Qt::NoModifier) {
    activate();
    e->accept();
    return;
  }
  QWidget::keyPressEvent(e);
}

// A focus frame in the margin the pressed twin grows into.
void PictureButton::paintEvent(QPaintEvent*) {
  if (!hasFocus()) return;
  QPainter g(this);
  QStyleOptionFocusRect o;
  o.initFrom(this);
  o.rect = rect();
  style()->drawPrimitive(QStyle::PE_FrameFocusRect, &o, &g, this);
}

void PictureButton::focusInEvent(QFocusEvent* e) {
  QWidget::focusInEvent(e);
  update();
}

void PictureButton::focusOutEvent(QFocusEvent* e) {
  QWidget::focusOutEvent(e);
  update();
}

// A double click is a second press for this button: the twin shows again and
// the release that follows runs the command again, as two clicks would.
void PictureButton::mouseDoubleClickEvent(QMouseEvent* e) { mousePressEvent(e); }

}  // namespace cragwend::gui
