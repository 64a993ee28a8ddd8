// SPDX-License-Identifier: GPL-3.0-or-later
// Editing the paged tables as a user does: a row inserted where the cursor
// is, rows chosen by their numbers and a value applied to them, fill down,
// the chosen region drawn over the preview, and rows past the slope blank.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest/QtTest>

#include "editors/windows/coefficients_window.h"
#include "editors/windows/frmcoordinates.h"
#include "editors/windows/region_table.h"
#include "gui/child_window.h"
#include "gui/gui_fixture.h"
#include "gui/plot_widget.h"
#include "gui/widget_actions.h"

using namespace cragwend;
using test::ProgramUnderTest;

namespace {

namespace fc = field::frmcoordinates;
namespace f1 = field::frmcoefficients;

// Field names join the column and the row, so "Text1_3" is row 3 of column Text1. findChild gives
// null for an unknown name, so callers must pass one that exists.
QLineEdit* edit(QWidget* w, const QString& name) { return w->findChild<QLineEdit*>(name); }

void clickField(QWidget* w, const QString& name) { test::clickAt(edit(w, name)); }

// Choosing rows goes through their number labels: a plain click chooses one row, and a click with
// Shift extends the choice from there to the clicked row.
void clickLabel(gui::RegionTable* t, int slot, Qt::KeyboardModifiers m = {}) {
  QLabel* l = t->slotLabel(slot);
  test::clickAt(l, l->rect().center(), Qt::LeftButton, m);
}

// Activation comes first because typed keys need a focused window. The result tells only whether
// the window was exposed in time, so each test verifies it before sending any input.
bool shown(ProgramUnderTest& t) {
  t.window->activateWindow();
  QApplication::setActiveWindow(t.window.get());
  return QTest::qWaitForWindowExposed(t.window.get());
}

}  // namespace

// Every test builds its own ProgramUnderTest, so edits made in one don't carry over to the next.
class TableEditingTest : public QObject {
  Q_OBJECT

 private slots:
  void aPointInsertedAtTheCursorSplitsItsRegion() {
    ProgramUnderTest t;
    QVERIFY(shown(t));
    t.window->runCommand(ToolbarCommand::SlopeDetails);
    QWidget* slope = t.window->window(Window::frmcoordinates);
    // Both texts are copied before the insertion, because it moves the rows they come from.
    const std::string x3 = t.project.record.text(fc::Text1, 3), en2 = t.project.record.text(f1::Text1, 2);
    // This click puts the cursor in row 3, which is the row the insert button works on.
    clickField(slope, QStringLiteral("Text1_3"));
    test::click(slope, "cmdinsertrow");
    QCOMPARE(t.project.record.text(fc::Text1, 3), std::string());
    QCOMPARE(t.project.record.text(fc::Text1, 4), x3);
    // Region r runs from point r to point r + 1, so a new point 3 cuts region 2 in two, and rows 2
    // and 3 of the coefficients then hold the same value.
    QCOMPARE(t.project.record.text(f1::Text1, 3), en2);  // the split region's values, twice
    QVERIFY(t.window->statusBar()->currentMessage().startsWith(QStringLiteral("Point inserted at row 3")));
    // No click comes between, so this relies on row 3 still being the current one after the
    // insertion.
    test::click(slope, "cmddeleterow");
    QCOMPARE(t.project.record.text(fc::Text1, 3), x3);

    // The chosen row's point and the region after it, in red over the preview.
    auto* w = static_cast<gui::frmcoordinates*>(slope);
    // A click in the second column chooses the row just as one in the first does.
    clickField(slope, QStringLiteral("Text2_5"));
    const auto& ops = w->highlight().ops();
    QCOMPARE(ops.size(), size_t(2));
    QCOMPARE(ops[0].kind, DrawOp::Kind::Circle);
    QCOMPARE(ops[0].x1, float(t.project.record.value(fc::Text1, 5)));
    // The second op ends at point 6 because the region after point 5 reaches that far.
    QCOMPARE(ops[1].x2, float(t.project.record.value(fc::Text1, 6)));
  }

  void chosenRowsTakeAValueAndFillDown() {
    ProgramUnderTest t;
    QVERIFY(shown(t));
    t.window->runCommand(ToolbarCommand::SlopeDetails);  // the slope's points are counted
    t.window->runCommand(ToolbarCommand::Restitution);
    QVERIFY(t.window->isShown(Window::frmcoefficients));
    auto* w = static_cast<gui::CoefficientsWindow*>(t.window->window(Window::frmcoefficients));
    gui::RegionTable* table = w->table();
    // The value to apply comes from this field in row 2, not from the first chosen row: the label
    // clicks that follow choose rows 1 to 3, and all three end up with .65.
    test::type(edit(w, QStringLiteral("Text1_2")), QStringLiteral(".65"));
    clickLabel(table, 1);
    clickLabel(table, 3, Qt::ShiftModifier);
    QCOMPARE(table->selectedFirst(), 1);
    QCOMPARE(table->selectedLast(), 3);
    QCOMPARE(test::child<QPushButton>(w, "cmdapply")->text(), QStringLiteral("Apply to &chosen"));
    test::click(w, "cmdapply");
    for (int r = 1; r <= 3; ++r) QCOMPARE(t.project.record.text(f1::Text1, r), std::string(".65"));
    // Row 4 lies just past the choice and must keep its own value.
    QCOMPARE(t.project.record.text(f1::Text1, 4), std::string(".7"));
    // The chosen region is drawn over the slope beside the rows.
    QCOMPARE(w->highlight().ops().size(), size_t(1));
    QCOMPARE(w->highlight().ops()[0].x1, float(t.project.record.value(fc::Text1, 1)));

    test::type(edit(w, QStringLiteral("Text5_4")), QStringLiteral("0.1"));
    clickLabel(table, 4);
    clickLabel(table, 6, Qt::ShiftModifier);
    // Fill down copies the first chosen row's value, so 0.1 from row 4 must reach row 6, the last
    // one chosen.
    test::click(w, "cmdfilldown");
    QCOMPARE(t.project.record.text(f1::Text5, 6), std::string("0.1"));

    // Without chosen rows the value goes to every region in use.
    clickLabel(table, 4);  // row 4 alone, then again: nothing chosen
    // A click without Shift replaces the range 4 to 6 with row 4 alone. Clicking the only chosen
    // row again clears the choice, which reads as 0 because rows count from 1.
    QCOMPARE(table->selectedLast(), 4);
    clickLabel(table, 4);
    QCOMPARE(table->selectedFirst(), 0);
    test::type(edit(w, QStringLiteral("Text2_1")), QStringLiteral(".4"));
    test::click(w, "cmdapply");
    for (int r = 1; r <= 11; ++r) QCOMPARE(t.project.record.text(f1::Text2, r), std::string(".4"));
    QCOMPARE(t.project.record.text(f1::Text2, 12), std::string());
    // Saving a picture doesn't create missing folders, so the folder is made first.
    QDir().mkpath(QStringLiteral(CRAGWEND_BINARY_DIR "/test-output"));
    QVERIFY(t.window->grab().save(QStringLiteral(CRAGWEND_BINARY_DIR "/test-output/restitution-editor.png")));
  }

  // A point dragged in the preview: its row follows, and the whole drag
  // is one step of Edit > Undo.
  void aPointDraggedInThePreviewIsOneUndoStep() {
    ProgramUnderTest t;
    QVERIFY(shown(t));
    t.window->runCommand(ToolbarCommand::SlopeDetails);
    auto* w = static_cast<gui::frmcoordinates*>(t.window->window(Window::frmcoordinates));
    auto* pic = w->findChild<gui::PlotWidget*>(QStringLiteral("Picture1"));
    QCoreApplication::processEvents();
    const double x3 = t.project.record.value(fc::Text1, 3), y3 = t.project.record.value(fc::Text2, 3);
    const QPointF from = pic->toPixel(QPointF(x3, y3));
    const QPointF to = from + QPointF(30, 20);
    // The expected position is worked out before the drag, with the same mapping from pixels to
    // slope coordinates that gave the starting pixel.
    const QPointF target = pic->toUser(to);
    test::pressAt(pic, from.toPoint());
    // The drag takes two moves, with events handled after each, so that a single undo has more
    // than one change to take back.
    test::moveTo(pic, (from + QPointF(10, 5)).toPoint());
    QCoreApplication::processEvents();
    test::moveTo(pic, to.toPoint());
    QCoreApplication::processEvents();
    test::releaseAt(pic, to.toPoint());
    QCoreApplication::processEvents();
    // Mouse positions are whole pixels, so the point can land slightly off the target; hence the
    // tolerance of 0.5.
    QVERIFY(std::abs(t.project.record.value(fc::Text1, 3) - target.x()) < 0.5);
    QVERIFY(std::abs(t.project.record.value(fc::Text2, 3) - target.y()) < 0.5);
    QCOMPARE(edit(w, QStringLiteral("Text1_3"))->text(), QString::fromStdString(t.project.record.text(fc::Text1, 3)));
    t.window->undo();
    QCOMPARE(t.project.record.value(fc::Text1, 3), x3);
    QCOMPARE(t.project.record.value(fc::Text2, 3), y3);
    // A press away from every point drags nothing.
    test::pressAt(pic, QPoint(2, 2));
    test::releaseAt(pic, QPoint(40, 40));
    QCOMPARE(t.project.record.value(fc::Text1, 3), x3);
  }

  // The nets editor puts a net's base on the ground at its x.
  void aNetsBaseSnapsToTheGround() {
    ProgramUnderTest t;
    QVERIFY(shown(t));
    t.window->runCommand(ToolbarCommand::SlopeDetails);
    t.window->runCommand(ToolbarCommand::Nets);
    QWidget* nets = t.window->window(Window::frmnets);
    test::type(edit(nets, QStringLiteral("xnetbottom_1")), QStringLiteral("30"));
    test::click(nets, "cmdsnapbase");
    // Only x was typed, so the height comes from the slope at x = 30, and both the record and the
    // field must show it.
    QCOMPARE(t.project.record.text(field::frmnets::ynetbottom, 1), std::string("57.5"));
    QCOMPARE(edit(nets, QStringLiteral("ynetbottom_1"))->text(), QStringLiteral("57.5"));
  }

  void rowsPastTheSlopeShowBlank() {
    ProgramUnderTest t;
    QVERIFY(shown(t));
    t.dialogs.openName = test::example("nets-and-analysis.rox");
    t.window->openProject();
    t.window->runCommand(ToolbarCommand::SlopeDetails);
    QWidget* slope = t.window->window(Window::frmcoordinates);
    const int points = t.project.run.slope.nslopepoints;
    // The record keeps the file's "0" past the last point; only the window shows that row blank.
    QCOMPARE(t.project.record.text(fc::Text1, points + 1), std::string("0"));  // as the file has it
    QCOMPARE(edit(slope, QStringLiteral("Text1_%1").arg(points + 1))->text(), QString());
    QCOMPARE(edit(slope, QStringLiteral("Text1_%1").arg(points))->text(),
             QString::fromStdString(t.project.record.text(fc::Text1, points)));
    t.window->runCommand(ToolbarCommand::Restitution);
    QWidget* coefficients = t.window->window(Window::frmcoefficients);
    // There is one region fewer than there are points: 12 points would give regions 1 to 11,
    // making row 12 the first unused one. The search therefore starts at the number of points. If
    // no row up to 25 holds "0", it stops at 26 and the check below fails.
    int zero = points;
    while (zero <= 25 && t.project.record.text(f1::Text1, zero) != "0") ++zero;
    QVERIFY(zero <= 25);
    QCOMPARE(edit(coefficients, QStringLiteral("Text1_%1").arg(zero))->text(), QString());
  }
};

// With Qt Widgets in use, this main creates a QApplication and runs each private slot as a test.
QTEST_MAIN(TableEditingTest)
#include "test_table_editing.moc"
