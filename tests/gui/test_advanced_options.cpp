// SPDX-License-Identifier: GPL-3.0-or-later
// The advanced options window through the program's window path: OK refuses
// a decimal comma or any other non-number, naming the field, and keeps the
// window with the focus on it; Enter is OK; Cancel, Escape and the title bar
// put back the texts the window had when it was shown. A picture of the
// window is left in the build folder's test-output.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QtTest/QtTest>

#include "gui/child_window.h"
#include "gui/gui_fixture.h"
#include "gui/widget_actions.h"

using namespace cragwend;
using test::child;
using test::type;

namespace {

namespace fa = field::frmadvanced;

// Triggers the action found by its object name, which runs what choosing the menu item would run.
void menu(test::ProgramUnderTest& t, const char* action) { child<QAction>(t.window.get(), action)->trigger(); }

// Opens the window through its menu action and makes it the active one.
// QApplication::focusWidget() and key presses depend on the active window, so the focus check
// below needs this step.
QWidget* advanced(test::ProgramUnderTest& t) {
  menu(t, "mnuadvanced");
  QWidget* w = t.window->window(Window::frmadvanced);
  if (w) {
    w->activateWindow();
    QApplication::setActiveWindow(w);
  }
  return w;
}

// Pending events are handled first, so that the picture has the finished layout. A failed QVERIFY
// here returns from this helper only; the calling test is marked failed but runs on.
void grab(QWidget* w, const char* name) {
  QCoreApplication::processEvents();
  const QDir dir(QStringLiteral(CRAGWEND_BINARY_DIR "/test-output"));
  dir.mkpath(QStringLiteral("."));
  QVERIFY(w->grab().save(dir.filePath(QString::fromLatin1(name))));
}

}  // namespace

class AdvancedOptionsWindow : public QObject {
  Q_OBJECT
 private slots:
  void okRefusesWhatIsNoNumberNamingTheFieldAndKeepsTheWindow() {
    test::ProgramUnderTest t;
    QWidget* w = advanced(t);
    QVERIFY(w && w->isVisible());
    // The field name serves twice: to find the entry in the project record and to find the line
    // edit. The place is text the message must contain, and comma says whether the hint about the
    // decimal separator must be there too.
    struct Case {
      const char* field;
      const char* text;
      const char* place;
      bool comma;
    };
    const Case cases[] = {
        {"Text9", "0,005", "Advanced Options, \"Time Increment\": \"0,005\" is not a number", true},
        {"Text12", "5000 steps", "Advanced Options, \"Max Array Size\": \"5000 steps\" is not a number", false},
        {"Text8", "0,05", "Advanced Options, \"Tangential Velocity (m/s) for Sliding\": \"0,05\" is not a number",
         true},
        {"txtseed", "seven", "Advanced Options, \"Random seed\": \"seven\" is not a whole number", false},
    };
    for (const Case& c : cases) {
      // The old text is kept and typed back at the end of the pass, so each case meets OK with one
      // bad field, its own.
      const std::string before = t.project.record.text(*ProjectRecord::find("frmadvanced", c.field));
      type(w, c.field, c.text);
      t.messages.clear();
      test::click(w, "Command1");
      QCOMPARE(t.messages.size(), size_t(1));
      const std::string& m = t.messages[0].text;
      QVERIFY2(m.find(c.place) != std::string::npos, m.c_str());
      // Compares two booleans, so the hint has to be absent for "5000 steps" and "seven" just as
      // it has to be present for "0,005".
      QCOMPARE(m.find("Use a point as the decimal separator") != std::string::npos, c.comma);
      QVERIFY(w->isVisible());
      QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(child<QLineEdit>(w, c.field)));
      // The refused text is selected whole, so the user's next typing replaces it.
      QCOMPARE(child<QLineEdit>(w, c.field)->selectedText(), QString::fromLatin1(c.text));
      type(w, c.field, before.c_str());
    }
    grab(w, "advanced-options.png");
    // Numbers as the program writes them, and Enter for OK.
    type(w, "Text9", "0.005");
    t.messages.clear();
    test::keyClick(w, Qt::Key_Return);
    QVERIFY(t.messages.empty());
    QVERIFY(!w->isVisible());
    QCOMPARE(t.project.record.text(fa::Text9), std::string("0.005"));
  }

  void cancelEscapeAndTheTitleBarPutTheTextsBack() {
    test::ProgramUnderTest t;
    QWidget* w = advanced(t);
    type(w, "Text9", "0.02");
    // This OK sets the text that each pass below must come back to, 0.02.
    test::click(w, "Command1");  // kept by OK
    const std::string kept = t.project.record.text(fa::Text9);
    QCOMPARE(kept, std::string("0.02"));

    // Way 0 is the Cancel button, 1 is Escape and 2 is closing the window. Each pass opens the
    // window again because the one before hid it.
    for (int way = 0; way < 3; ++way) {
      w = advanced(t);
      QVERIFY(w->isVisible());
      // OK would refuse "0,5", so the empty message list below also shows that leaving this way
      // skips the number check.
      type(w, "Text9", "0,5");
      type(w, "Text12", "80");
      type(w, "txtseed", "12");
      auto* box = child<QCheckBox>(w, "chktimestep");
      test::clickAt(box, QPoint(4, box->height() / 2));
      // The record has the tick before OK is pressed, so cancelling has to undo a change already
      // made there.
      QVERIFY(t.project.record.checked(fa::chktimestep));
      if (way == 0) test::click(w, "cmdcancel");
      if (way == 1) test::keyClick(w, Qt::Key_Escape);
      if (way == 2) w->close();
      QVERIFY(!w->isVisible());
      QVERIFY(t.messages.empty());
      QCOMPARE(t.project.record.text(fa::Text9), kept);
      QCOMPARE(t.project.record.text(fa::Text12), std::string("5000"));
      QCOMPARE(t.project.record.text(fa::txtseed), std::string());
      QVERIFY(!t.project.record.checked(fa::chktimestep));
      QCOMPARE(child<QLineEdit>(w, "Text9")->text(), QString::fromStdString(kept));
    }
  }
};

QTEST_MAIN(AdvancedOptionsWindow)
#include "test_advanced_options.moc"
