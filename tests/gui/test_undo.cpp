// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo as the engineer uses them: keys typed into two editors, then
// Ctrl+Z and Ctrl+Shift+Z through the window, with the title's marker
// following, and the Edit menu naming the step.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QtTest/QtTest>

#include "gui/child_window.h"
#include "gui/gui_fixture.h"
#include "gui/widget_actions.h"

using namespace cragwend;
using test::ProgramUnderTest;

namespace {

void keys(ProgramUnderTest& t, Qt::Key key, Qt::KeyboardModifiers m = {}) {
  QTest::keyClick(t.window->windowHandle(), key, m);
  QCoreApplication::processEvents();  // the step closes once the key is done
}

// Types into a field through the window, as the user does.
void typeInto(ProgramUnderTest& t, QWidget* w, const char* name, const char* text) {
  auto* e = test::child<QLineEdit>(w, name);
  e->setFocus(Qt::MouseFocusReason);
  e->selectAll();
  for (const char* c = text; *c; ++c) QTest::keyClick(t.window->windowHandle(), *c);
  QCoreApplication::processEvents();
}

bool marked(ProgramUnderTest& t) { return t.window->windowTitle().startsWith(QStringLiteral("disc.rox*")); }

}  // namespace

class UndoTest : public QObject {
  Q_OBJECT

 private slots:
  void undoAndRedoRunAcrossEditorsAndTheTitleFollows() {
    ProgramUnderTest t;
    t.window->activateWindow();
    QApplication::setActiveWindow(t.window.get());
    QVERIFY(QTest::qWaitForWindowExposed(t.window.get()));
    t.dialogs.openName = test::example("disc.rox");
    t.window->openProject();
    QVERIFY(!marked(t));
    auto* undo = test::child<QAction>(t.window.get(), "mnuundo");
    QVERIFY(!undo->isEnabled());

    const std::string x3 = t.project.record.text(field::frmcoordinates::Text1, 3);
    const std::string cap = t.project.record.text(field::frmnets::capacity, 1);
    t.window->runCommand(ToolbarCommand::SlopeDetails);
    typeInto(t, t.window->window(Window::frmcoordinates), "Text1_3", "51");
    t.window->runCommand(ToolbarCommand::Nets);
    typeInto(t, t.window->window(Window::frmnets), "capacity_1", "999");
    QCOMPARE(t.project.record.text(field::frmnets::capacity, 1), std::string("999"));
    QVERIFY(marked(t));
    QVERIFY(undo->isEnabled());
    QCOMPARE(undo->text(), QStringLiteral("&Undo change to the nets"));

    // Ctrl+Z with the focus in the field: the project's undo, not the field's.
    keys(t, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(t.project.record.text(field::frmnets::capacity, 1), cap);
    QCOMPARE(test::child<QLineEdit>(t.window->window(Window::frmnets), "capacity_1")->text(),
             QString::fromStdString(cap));
    keys(t, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(t.project.record.text(field::frmcoordinates::Text1, 3), x3);
    QVERIFY(!marked(t));
    QVERIFY(!undo->isEnabled());

    keys(t, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(t.project.record.text(field::frmcoordinates::Text1, 3), std::string("51"));
    QVERIFY(marked(t));
    keys(t, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(t.project.record.text(field::frmnets::capacity, 1), std::string("999"));
    // The slope an undo or redo changed waits for its OK again.
    QCOMPARE(int(t.project.datastatus(1)), int(kRecheck));

    // Saved, the marker goes; an undo past the save brings it back.
    QTemporaryDir dir;
    t.dialogs.saveName = dir.filePath(QStringLiteral("disc.rox"));
    t.window->saveProjectAs();
    QVERIFY(!marked(t));
    keys(t, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(marked(t));
    keys(t, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!marked(t));

    // A project opened afresh has nothing to undo.
    t.window->openFile(test::example("disc.rox"));
    QVERIFY(!undo->isEnabled());
  }
};

QTEST_MAIN(UndoTest)
#include "test_undo.moc"
