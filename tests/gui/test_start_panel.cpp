// SPDX-License-Identifier: GPL-3.0-or-later
// The first start: a panel over the empty client area with New, Open, the
// recent projects and the examples, each leading into the program.
#include <QPushButton>
#include <QtTest/QtTest>

#include "gui/child_window.h"
#include "gui/gui_fixture.h"
#include "gui/widget_actions.h"
#include "mainwindow/start_panel.h"

using namespace cragwend;
using test::ProgramUnderTest;

class StartPanelTest : public QObject {
  Q_OBJECT

 private slots:
  void anExampleOpensFromThePanel() {
    ProgramUnderTest t;
    QVERIFY(QTest::qWaitForWindowExposed(t.window.get()));
    gui::StartPanel* panel = t.window->startPanel();
    QVERIFY(panel->isVisible());
    for (const char* name : {"cmdstartnew", "cmdstartopen", "example_nets-and-analysis", "example_disc"})
      QVERIFY2(panel->findChild<QPushButton*>(QString::fromLatin1(name)), name);
    test::click(panel, "example_disc");
    QVERIFY(t.window->currentFile().endsWith(QStringLiteral("disc.rox")));
    QVERIFY(!panel->isVisible());
    // Closing every window does not bring it back: a project is open.
    t.window->closeAllWindows();
    QCoreApplication::processEvents();
    QVERIFY(!panel->isVisible());

    // The next start lists it among the recent projects (other tests that
    // share the settings may have opened theirs since).
    ProgramUnderTest again;
    QVERIFY(QTest::qWaitForWindowExposed(again.window.get()));
    QPushButton* recent = nullptr;
    for (QPushButton* b : again.window->startPanel()->findChildren<QPushButton*>())
      if (b->objectName().startsWith(QStringLiteral("recent_")) && b->text() == QStringLiteral("disc.rox")) recent = b;
    QVERIFY(recent);
    test::clickAt(recent);
    QVERIFY(again.window->currentFile().endsWith(QStringLiteral("disc.rox")));
  }

  void newStartsWithTheSlopeAndOpenAsksForAFile() {
    ProgramUnderTest t;
    QVERIFY(QTest::qWaitForWindowExposed(t.window.get()));
    gui::StartPanel* panel = t.window->startPanel();
    test::click(panel, "cmdstartnew");
    QVERIFY(t.window->isShown(Window::frmcoordinates));
    QVERIFY(!panel->isVisible());
    test::click(t.window->window(Window::frmcoordinates), "Command2");  // Cancel
    QCoreApplication::processEvents();
    QVERIFY(!panel->isVisible());

    ProgramUnderTest other;
    QVERIFY(QTest::qWaitForWindowExposed(other.window.get()));
    other.dialogs.openName = test::example("octagon.rox");
    test::click(other.window->startPanel(), "cmdstartopen");
    QVERIFY(other.window->currentFile().endsWith(QStringLiteral("octagon.rox")));
    QVERIFY(!other.window->startPanel()->isVisible());
  }
};

QTEST_MAIN(StartPanelTest)
#include "test_start_panel.moc"
