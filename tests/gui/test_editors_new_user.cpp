// SPDX-License-Identifier: GPL-3.0-or-later
// The program as a new user meets it: every editor of the default project
// opened from the toolbar and confirmed, a disc of radius 0.5 as the rock,
// and "Drop rock" running five rocks. With CRAGWEND_SCREENSHOTS set to a
// folder, a picture of the main window with each editor is saved there.
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest/QtTest>

#include "editors/windows/frmrockshape.h"
#include "gui/child_window.h"
#include "gui/gui_fixture.h"
#include "gui/picture_button.h"
#include "gui/tooltip_strip.h"
#include "gui/widget_actions.h"

using namespace cragwend;
using test::ProgramUnderTest;

namespace {

using test::child;
using test::click;
using test::type;

// Presses the toolbar button of a tooltip index, as the user does.
void toolbar(ProgramUnderTest& t, int tooltipIndex) {
  test::clickAt(t.window->toolbarButton(tooltipIndex));
}

// Saves the whole main window under the given name. It is called at fixed points of the tests and
// does nothing in an ordinary run.
void screenshot(ProgramUnderTest& t, const char* name) {
  const QByteArray dir = qgetenv("CRAGWEND_SCREENSHOTS");
  if (dir.isEmpty()) return;
  // Painting may still be pending after a click, and the picture would show the state before it.
  QApplication::processEvents();
  t.window->grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QString::fromLatin1(name) + ".png");
}

}  // namespace

class EditorsNewUser : public QObject {
  Q_OBJECT
 private slots:
  void confirmsEveryEditorAndDropsFiveRocks() {
    ProgramUnderTest t;
    // One editor of the tour: its toolbar index, its window, the name of its OK button, and the
    // name used for both the picture and the failure text.
    struct Step {
      int tooltipIndex;
      Window window;
      const char* ok;
      const char* shot;
    };
    const Step steps[] = {
        {4, Window::frmcoordinates, "Command5", "frmcoordinates"},
        {5, Window::frmcoefficients, "Command1", "frmcoefficients"},
        {6, Window::frmcoefficients2, "Command1", "frmcoefficients2"},
        {7, Window::frmrocktypes, "Command1", "frmrocktypes"},
        {8, Window::frmstartposition, "Command4", "frmstartposition"},
        {9, Window::frmanalysispoints, "Command7", "frmanalysispoints"},
        {10, Window::frmnets, "Command1", "frmnets"},
    };
    for (const Step& s : steps) {
      toolbar(t, s.tooltipIndex);
      QVERIFY2(t.window->isShown(s.window), s.shot);
      QWidget* w = t.window->window(s.window);
      // The one editor that gets input before OK. The others must be accepted with the values of
      // the default project.
      if (s.window == Window::frmrocktypes) {
        click(w, "Optionbox1");
        auto* a = child<QLineEdit>(w, "text_1");
        // The field belongs to the chosen shape, so it has to be on view before keys are sent to
        // it.
        QVERIFY(a->isVisible());
        test::keysTo(a, QStringLiteral("0.5"));
      }
      screenshot(t, s.shot);
      click(w, s.ok);
      // The messages are not cleared between editors, so the first refusal ends the test with its
      // own text. The description can be evaluated even when the check holds, and messages[0] does
      // not exist then, hence the condition.
      QVERIFY2(t.messages.empty(), t.messages.empty() ? "" : t.messages[0].text.c_str());
      QVERIFY2(!t.window->isShown(s.window), s.shot);
    }
    // Seven editors were confirmed, and each of the seven statuses must say so before the run.
    for (int i = 1; i <= 7; ++i) QCOMPARE(t.project.datastatus(i), kConfirmed);

    toolbar(t, 11);  // "Run"
    QVERIFY(t.window->isShown(Window::Form1));
    QWidget* form1 = t.window->window(Window::Form1);
    click(form1, "Command1");  // "Drop rock"
    QVERIFY2(t.messages.empty(), t.messages.empty() ? "" : t.messages[0].text.c_str());
    // Nothing was typed into the run window, so five is the number of rocks a default project
    // drops.
    QCOMPARE(t.project.results.rocks(), 5);
    for (int k = 1; k <= 5; ++k) {
      QVERIFY(t.project.results.nsteps(k) >= 2);
      QVERIFY(t.project.results.endmode(k) == 4 || t.project.results.endmode(k) == 5);
    }
    screenshot(t, "Form1_after_run");
  }

  void shapeEditorAndGridDialogAsTheProgramShowsThem() {
    ProgramUnderTest t;
    toolbar(t, 7);  // "Rock Shape"
    click(t.window->window(Window::frmrocktypes), "Optionbox14");
    // Choosing this option swaps the windows at once: the drawing opens and the shape window goes,
    // with no OK in between.
    QVERIFY(t.window->isShown(Window::frmrockshape));
    QVERIFY(!t.window->isShown(Window::frmrocktypes));
    QWidget* editor = t.window->window(Window::frmrockshape);
    child<QAction>(editor, "mnueditgrid")->trigger();
    QVERIFY(t.window->isShown(Window::frmgrid));
    // The grid dialog is a window of its own and not a frame in the client area. A picture of the
    // main window leaves it out, which is why it is grabbed separately below.
    QVERIFY(t.window->window(Window::frmgrid)->isWindow());
    screenshot(t, "frmrockshape");
    const QByteArray dir = qgetenv("CRAGWEND_SCREENSHOTS");
    if (!dir.isEmpty())
      t.window->window(Window::frmgrid)->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/frmgrid.png"));
  }

  void shapeEditorToolsKeepTheirTooltipsAfterANewProject() {
    ProgramUnderTest t;
    for (int round = 0; round < 2; ++round) {
      // The second round repeats the check on a new project. The editor, its strip and the tool
      // are looked up again in each round, so no pointer from before the change is used.
      if (round == 1) t.window->newProject();
      t.window->showWindow(Window::frmrockshape);
      auto* editor = qobject_cast<gui::frmrockshape*>(t.window->window(Window::frmrockshape));
      QVERIFY(editor);
      auto* strip = editor->findChild<gui::TooltipStrip*>(QStringLiteral("pictooltips"));
      gui::PictureButton* tool = editor->tool(3);  // "Zoom 100"
      const QPointF at(tool->width() / 2.0, tool->height() / 2.0);
      // A move with no button held is a hover. Sending it straight to the tool makes the test
      // independent of where the real pointer is.
      QMouseEvent move(QEvent::MouseMove, at, tool->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(tool, &move);
      // The tip need not appear at once, so the check is repeated for up to two seconds.
      QTRY_VERIFY_WITH_TIMEOUT(strip->label()->isVisible(), 2000);
      QCOMPARE(strip->label()->text(), QStringLiteral("Zoom 100"));
    }
  }
};

QTEST_MAIN(EditorsNewUser)
#include "test_editors_new_user.moc"
