// Finding a window's controls by name and using them as a user would, for
// the GUI tests.
#pragma once

#include <QAbstractButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QWidget>

namespace cragwend::test {

// The control of that object name inside w; the test stops when there is none.
template <class T>
T* child(QWidget* w, const char* name) {
  T* c = w->findChild<T*>(QString::fromLatin1(name));
  if (!c) qFatal("no control %s in %s", name, qPrintable(w->objectName()));
  return c;
}

// Clicks a button; an option button on its indicator, which is where it
// takes clicks when it is wider than its caption.
inline void click(QWidget* w, const char* name) {
  auto* b = child<QAbstractButton>(w, name);
  if (qobject_cast<QRadioButton*>(b)) QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(8, b->height() / 2));
  else QTest::mouseClick(b, Qt::LeftButton);
}

// Replaces a field's text by typing.
inline void type(QWidget* w, const char* name, const char* text) {
  auto* e = child<QLineEdit>(w, name);
  e->selectAll();
  QTest::keyClicks(e, QString::fromLatin1(text));
}

}  // namespace cragwend::test
