// SPDX-License-Identifier: GPL-3.0-or-later
// Finding a window's controls by name and using them as a user would, for
// the GUI tests. Clicks and keys go the window system's way: to the
// top-level platform window at the control's place, so the program's
// application event filters see them exactly as they see a real mouse.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace cragwend::test {

// The control of that object name inside w; the test stops when there is none.
template <class T>
T* child(QWidget* w, const char* name) {
  T* c = w->findChild<T*>(QString::fromLatin1(name));
  if (!c) qFatal("no control %s in %s", name, qPrintable(w->objectName()));
  return c;
}

// The platform window that shows w, created when w's window has none yet.
inline QWindow* handleOf(QWidget* w) {
  QWidget* top = w->window();
  if (!top->windowHandle()) top->winId();
  return top->windowHandle();
}

// A press and a release at p (w's own coordinates), through w's platform window.
inline void clickAt(QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = {}) {
  QTest::mouseClick(handleOf(w), b, m, w->mapTo(w->window(), p));
}
inline void clickAt(QWidget* w, Qt::MouseButton b = Qt::LeftButton) { clickAt(w, w->rect().center(), b); }

inline void pressAt(QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton) {
  QTest::mousePress(handleOf(w), b, {}, w->mapTo(w->window(), p));
}
inline void releaseAt(QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton) {
  QTest::mouseRelease(handleOf(w), b, {}, w->mapTo(w->window(), p));
}
inline void moveTo(QWidget* w, QPoint p) { QTest::mouseMove(handleOf(w), w->mapTo(w->window(), p)); }

// Clicks a button; an option button on its indicator, which is where it
// takes clicks when it is wider than its caption.
inline void click(QWidget* w, const char* name) {
  auto* b = child<QAbstractButton>(w, name);
  if (qobject_cast<QRadioButton*>(b)) clickAt(b, QPoint(8, b->height() / 2));
  else clickAt(b);
}

// Keys to the focus widget of w's window, through its platform window.
inline void keyClick(QWidget* w, Qt::Key key, Qt::KeyboardModifiers m = {}) {
  QTest::keyClick(handleOf(w), key, m);
}
inline void keyClicks(QWidget* w, const QString& text) {
  for (QChar c : text) QTest::keyClick(handleOf(w), c.toLatin1());
}

// Keys to w itself: w takes the focus, then the keys go through its window.
inline void keysTo(QWidget* w, const QString& text) {
  w->setFocus(Qt::OtherFocusReason);
  keyClicks(w, text);
}
inline void keyTo(QWidget* w, Qt::Key key, Qt::KeyboardModifiers m = {}) {
  w->setFocus(Qt::OtherFocusReason);
  keyClick(w, key, m);
}
inline void doubleClickAt(QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton) {
  QTest::mouseDClick(handleOf(w), b, {}, w->mapTo(w->window(), p));
}

// Replaces a field's text by typing: the field takes the focus, its text is
// selected, and the keys go through the window.
inline void type(QLineEdit* e, const QString& text) {
  QWidget* top = e->window();
  if (QApplication::activeWindow() != top) {
    top->activateWindow();
    QApplication::setActiveWindow(top);
  }
  e->setFocus(Qt::OtherFocusReason);
  e->selectAll();
  if (text.isEmpty()) keyClick(e, Qt::Key_Delete);
  else keyClicks(e, text);
}
inline void type(QWidget* w, const char* name, const char* text) {
  type(child<QLineEdit>(w, name), QString::fromLatin1(text));
}

}  // namespace cragwend::test
