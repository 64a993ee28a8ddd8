// SPDX-License-Identifier: GPL-3.0-or-later
// A picture button: a normal picture and its pressed twin (the same picture
// with a border, slightly larger) at the same place. Any mouse button going
// down shows the twin; that button coming up restores the normal picture and
// then reports the release, wherever the pointer is by then. Movement over
// the button reports a hover (the tooltips follow it). From the keyboard it
// is a button like any other: Tab reaches it, Space or Enter press it, and
// assistive tools see a button with its name and a press action.
#pragma once

#include <QByteArray>
#include <QWidget>
#include <functional>

namespace cragwend::gui {

// Paints a picture into a rectangle given in logical pixels; the painter is
// already set up for the device's pixel ratio, so vector pictures stay sharp
// at any display scaling.
using PictureFn = std::function<void(QPainter&, const QRectF&)>;

// A picture drawn from an SVG document.
PictureFn svgPicture(const QByteArray& svg);

// One picture control (the normal picture or its pressed twin).
class PictureImage : public QWidget {
  Q_OBJECT
 public:
  PictureImage(PictureFn paint, bool framed, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  PictureFn paint_;
  bool framed_;
};

class PictureButton : public QWidget {
  Q_OBJECT
 public:
  // normalName and pressedName are the object names of the two pictures
  // ("Image1", "Image2"); side is the normal picture's size in logical pixels.
  PictureButton(const QString& normalName, const QString& pressedName, PictureFn paint, int side,
                QWidget* parent = nullptr);

  QWidget* normalPicture() const { return normal_; }
  QWidget* pressedPicture() const { return pressed_; }
  bool isPressed() const { return down_ != Qt::NoButton; }
  QSize sizeHint() const override;
  // Presses and releases the button as a left click does.
  void activate();

 signals:
  void hovered();
  // The button that went down came up: the command runs now.
  void released(Qt::MouseButton button);

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  PictureImage* normal_;
  PictureImage* pressed_;
  Qt::MouseButton down_ = Qt::NoButton;
  int side_;
};

}  // namespace cragwend::gui
