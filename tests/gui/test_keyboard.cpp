// SPDX-License-Identifier: GPL-3.0-or-later
// The program without the mouse: the Input menu and its shortcuts, Enter and
// Escape in every editor, the buttons' access keys, the toolbar buttons as
// focusable, named buttons with a press action, and Copy of whole tables.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest/QtTest>

#include "gui/gui_fixture.h"
#include "gui/picture_button.h"
#include "gui/widget_actions.h"
#include "mainwindow/design_commands.h"
#include "results/design_values.h"
#include "results/windows/frmdesignvalues.h"
#include "run/toolbar_table.h"
#include "run/windows/form1.h"

using namespace cragwend;
using test::ProgramUnderTest;

namespace {

// Keys as the window system delivers them, to the focus of the main window.
void keys(ProgramUnderTest& t, Qt::Key key, Qt::KeyboardModifiers m = {}) {
  QTest::keyClick(t.window->windowHandle(), key, m);
}

bool exposed(ProgramUnderTest& t) {
  t.window->activateWindow();
  QApplication::setActiveWindow(t.window.get());
  return QTest::qWaitForWindowExposed(t.window.get());
}

}  // namespace

class KeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  // The Input menu lists the editors and the run window in the toolbar's
  // order; each shortcut opens its window.
  void theInputMenuOpensEveryEditorInToolbarOrder() {
    ProgramUnderTest t;
    QVERIFY(exposed(t));
    auto* input = t.window->findChild<QMenu*>(QStringLiteral("mnuinput"));
    QVERIFY(input);
    QStringList captions;
    for (QAction* a : input->actions())
      if (!a->isSeparator()) captions << a->text().remove(QLatin1Char('&'));
    QStringList toolbar;
    for (const ToolbarButton& b : toolbarButtons())
      if (b.tooltipIndex >= 4 && b.tooltipIndex <= 11) toolbar << QString::fromLatin1(b.text);
    QCOMPARE(captions, toolbar);

    const std::pair<Qt::Key, Window> shortcuts[] = {
        {Qt::Key_1, Window::frmcoordinates}, {Qt::Key_2, Window::frmcoefficients},
        {Qt::Key_3, Window::frmcoefficients2}, {Qt::Key_4, Window::frmrocktypes},
        {Qt::Key_5, Window::frmstartposition}, {Qt::Key_6, Window::frmanalysispoints},
        {Qt::Key_7, Window::frmnets}};
    for (const auto& [key, w] : shortcuts) {
      keys(t, key, Qt::ControlModifier);
      QVERIFY2(t.window->isShown(w), windowName(w));
    }
    keys(t, Qt::Key_F5);
    QVERIFY(t.window->isShown(Window::Form1));
  }

  // Enter is OK and Escape is Cancel in every editor, from a text field.
  void enterIsOkAndEscapeIsCancelInEveryEditor() {
    struct Case {
      ToolbarCommand command;
      Window window;
      const char* field;  // a text field of the window that takes the focus
    };
    const Case cases[] = {
        {ToolbarCommand::SlopeDetails, Window::frmcoordinates, "Text1_2"},
        {ToolbarCommand::Restitution, Window::frmcoefficients, "Text1_1"},
        {ToolbarCommand::RollingFriction, Window::frmcoefficients2, "Text1_1"},
        {ToolbarCommand::StartPosition, Window::frmstartposition, "Text5"},
        {ToolbarCommand::AnalysisPoints, Window::frmanalysispoints, "Text1_1"},
        {ToolbarCommand::Nets, Window::frmnets, "capacity_1"},
    };
    for (const Case& c : cases) {
      ProgramUnderTest t;
      QVERIFY(exposed(t));
      t.dialogs.openName = test::example("nets-and-analysis.rox");
      t.window->openProject();
      t.messages.clear();
      const int group = c.window == Window::frmcoordinates ? 1 : c.window == Window::frmcoefficients ? 2
                        : c.window == Window::frmcoefficients2 ? 7 : c.window == Window::frmstartposition ? 5
                        : c.window == Window::frmanalysispoints ? 6 : 4;
      t.window->runCommand(c.command);
      QWidget* w = t.window->window(c.window);
      test::child<QWidget>(w, c.field)->setFocus();
      keys(t, Qt::Key_Escape);
      QVERIFY2(!t.window->isShown(c.window), windowName(c.window));
      QCOMPARE(int(t.project.datastatus(group)), int(kConfirmed));  // nothing changed: as it was

      t.window->runCommand(c.command);
      test::child<QWidget>(w, c.field)->setFocus();
      keys(t, Qt::Key_Return);
      QVERIFY2(!t.window->isShown(c.window), windowName(c.window));
      QCOMPARE(int(t.project.datastatus(group)), int(kConfirmed));
      QVERIFY(t.messages.empty());
    }
  }

  // The underlined letters press their buttons; Enter on a focused button
  // presses that button, not OK.
  void accessKeysAndAFocusedButtonTakeTheirKeys() {
    ProgramUnderTest t;
    QVERIFY(exposed(t));
    t.window->runCommand(ToolbarCommand::SlopeDetails);
    QWidget* slope = t.window->window(Window::frmcoordinates);
    test::child<QWidget>(slope, "Text1_3")->setFocus();
    keys(t, Qt::Key_C, Qt::AltModifier);  // &Cancel, pressed as a click is shown
    QTRY_VERIFY(!t.window->isShown(Window::frmcoordinates));

    t.window->runCommand(ToolbarCommand::SlopeDetails);
    test::child<QWidget>(slope, "Command4")->setFocus();  // Clear y data
    keys(t, Qt::Key_Return);
    QVERIFY(t.window->isShown(Window::frmcoordinates));
    QCOMPARE(t.project.record.text(field::frmcoordinates::Text2, 1), std::string());

    t.window->runCommand(ToolbarCommand::Restitution);
    keys(t, Qt::Key_O, Qt::AltModifier);  // &OK
    QTRY_VERIFY(!t.window->isShown(Window::frmcoefficients));
  }

  // Tab reaches the toolbar's buttons; Space presses one; assistive tools
  // see a named button whose press action runs its command.
  void toolbarButtonsAreFocusableNamedButtons() {
    ProgramUnderTest t;
    QVERIFY(exposed(t));
    for (const ToolbarButton& b : toolbarButtons()) {
      gui::PictureButton* button = t.window->toolbarButton(b.tooltipIndex);
      QVERIFY(button->focusPolicy() & Qt::TabFocus);
      QAccessibleInterface* a = QAccessible::queryAccessibleInterface(button);
      QVERIFY(a);
      QCOMPARE(a->role(), QAccessible::Button);
      QCOMPARE(a->text(QAccessible::Name), QString::fromLatin1(b.text));
      QVERIFY(a->actionInterface());
      QVERIFY(a->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }
    gui::PictureButton* slope = t.window->toolbarButton(4);
    slope->setFocus(Qt::TabFocusReason);
    keys(t, Qt::Key_Space);
    QVERIFY(t.window->isShown(Window::frmcoordinates));
    QAccessible::queryAccessibleInterface(t.window->toolbarButton(11))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(t.window->isShown(Window::Form1));
  }

  // Ctrl+C in Design values copies every table, not the cell under the focus.
  void copyTakesTheWholeTables() {
    ProgramUnderTest t;
    QVERIFY(exposed(t));
    t.dialogs.openName = test::example("nets-and-analysis.rox");
    t.window->openProject();
    t.window->runCommand(ToolbarCommand::Run);
    auto* form1 = qobject_cast<gui::Form1*>(t.window->window(Window::Form1));
    test::type(form1, "Text24", "4");
    auto* animate = test::child<QCheckBox>(form1, "Check1");
    if (animate->isChecked()) test::clickAt(animate, QPoint(4, animate->height() / 2));
    test::clickAt(test::child<QPushButton>(form1, "Command1"));
    t.window->design()->showDesignValues();
    gui::frmdesignvalues* dv = t.window->design()->designValues();
    auto* values = test::child<QTableWidget>(dv, "tblvalues");
    values->setFocus();
    values->setCurrentCell(2, 3);
    QApplication::clipboard()->clear();
    keys(t, Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'));
    const auto& d = t.project.design;
    QVERIFY(lines.size() > 3);
    QVERIFY2(lines[0].startsWith(QStringLiteral("Analysis Point 1 (x = ")), qPrintable(lines[0]));
    QCOMPARE(lines[1].split(QLatin1Char('\t')).size(), 1 + int(designColumns().size()));
    QVERIFY(lines.contains(QStringLiteral("Nets")));
    // A block per point (title, header, six rows, a blank line), then the nets.
    const int pointLines = int(d.points.size()) * (3 + kDesignQuantities);
    QCOMPARE(lines.indexOf(QStringLiteral("Nets")), pointLines);
    QCOMPARE(lines[pointLines + 1].split(QLatin1Char('\t')).size(), 1 + int(d.nets.size()));
  }
};

QTEST_MAIN(KeyboardTest)
#include "test_keyboard.moc"
