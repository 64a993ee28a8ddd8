// SPDX-License-Identifier: GPL-3.0-or-later
// Leaving an editor as a user does: Cancel without a change leaves every
// group confirmed and the run window's paths in place; a change keeps the
// groups that depend on it waiting and the status bar says which.
#include <QAbstractButton>
#include <QCheckBox>
#include <QStatusBar>
#include <QtTest/QtTest>

#include "gui/gui_fixture.h"
#include "gui/picture_button.h"
#include "gui/widget_actions.h"
#include "run/windows/form1.h"

using namespace cragwend;
using test::ProgramUnderTest;

namespace {

enum Toolbar { SlopeDetails = 4, Nets = 10, Run = 11 };

void toolbar(ProgramUnderTest& t, int index) { test::clickAt(t.window->toolbarButton(index)); }

std::array<int, 8> flags(const Project& p) {
  std::array<int, 8> out{};
  for (int i = 1; i <= 7; ++i) out[static_cast<size_t>(i)] = p.datastatus(i);
  return out;
}

int paths(const Project& p) {
  int n = 0;
  for (const DrawOp& op : p.surfaces.Form1_Picture1.ops())
    if (op.kind == DrawOp::Kind::Polyline && op.colour == colour::midBlue) ++n;
  return n;
}

void openDisc(ProgramUnderTest& t) {
  t.dialogs.openName = test::example("disc.rox");
  t.window->openProject();
  t.messages.clear();
}

}  // namespace

class EditorSessionsTest : public QObject {
  Q_OBJECT

 private slots:
  void cancelWithoutAChangeLeavesEveryGroupConfirmed() {
    ProgramUnderTest t;
    QVERIFY(QTest::qWaitForWindowExposed(t.window.get()));
    openDisc(t);
    const auto confirmed = flags(t.project);
    for (int i = 1; i <= 7; ++i) QCOMPARE(confirmed[static_cast<size_t>(i)], int(kConfirmed));
    toolbar(t, SlopeDetails);
    QWidget* slope = t.window->window(Window::frmcoordinates);
    test::click(slope, "Command2");  // Cancel
    QVERIFY(!t.window->isShown(Window::frmcoordinates));
    QCOMPARE(flags(t.project), confirmed);
    QVERIFY(t.window->statusBar()->currentMessage().isEmpty());

    // OK without a change does the same for the groups that depend on it.
    toolbar(t, SlopeDetails);
    test::click(slope, "Command5");
    QCOMPARE(flags(t.project), confirmed);

    // A change: the slope and what depends on it wait, and the status bar says so.
    toolbar(t, SlopeDetails);
    test::type(slope, "Text1_3", "51");
    test::click(slope, "Command2");
    for (int i : {1, 2, 3, 5, 6}) QCOMPARE(int(t.project.datastatus(i)), int(kRecheck));
    QCOMPARE(t.window->statusBar()->currentMessage(),
             QStringLiteral("Slope Co-ordinate Data changed and was not confirmed: Co-efficient of restitution Data, "
                            "Rockshape Data, Start Position Data and Analysis Point Data depend on it and must be "
                            "confirmed again."));
  }

  void reopeningTheRunWindowKeepsTheLastPaths() {
    ProgramUnderTest t;
    QVERIFY(QTest::qWaitForWindowExposed(t.window.get()));
    openDisc(t);
    toolbar(t, Run);
    auto* form1 = qobject_cast<gui::Form1*>(t.window->window(Window::Form1));
    test::type(form1, "Text24", "3");
    auto* animate = test::child<QCheckBox>(form1, "Check1");
    if (animate->isChecked()) test::clickAt(animate, QPoint(4, animate->height() / 2));
    test::clickAt(test::child<QAbstractButton>(form1, "Command1"));
    const int drawn = paths(t.project);
    QVERIFY(drawn > 0);

    toolbar(t, Nets);
    test::click(t.window->window(Window::frmnets), "Command2");
    toolbar(t, Run);
    QCOMPARE(paths(t.project), drawn);

    // Another slope in the editor: the plot shows it, without the old paths.
    toolbar(t, SlopeDetails);
    test::type(t.window->window(Window::frmcoordinates), "Text1_3", "51");
    test::click(t.window->window(Window::frmcoordinates), "Command5");
    toolbar(t, Run);
    QCOMPARE(paths(t.project), 0);
  }
};

QTEST_MAIN(EditorSessionsTest)
#include "test_editor_sessions.moc"
