// SPDX-License-Identifier: GPL-3.0-or-later
// The sources and rocks editor window: rows added with its buttons, cells
// edited, refusals reported through the host, OK confirming the project's
// sources and Cancel leaving them as they were.
#include <QAction>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include "editors/rock_types_editor.h"
#include "editors/windows/frmsources.h"
#include "gui/editor_context.h"
#include "gui/gui_fixture.h"
#include "gui/widget_actions.h"
#include "mainwindow/main_window.h"
#include "run/confirm_groups.h"

using namespace cragwend;

namespace {

// A click as the window system delivers it: through the top-level window,
// at the button's centre.
void clickThroughWindow(QWidget* top, const char* name) {
  auto* b = top->findChild<QPushButton*>(QString::fromLatin1(name));
  QVERIFY2(b, name);
  QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, b->mapTo(top, b->rect().center()));
}

// The default project with a disc of radius 0.5, every group confirmed.
bool confirmDefault(Project& p) {
  clickRockOption(p, 1);
  p.record.setText(field::frmrocktypes::text, 1, "0.5");
  return confirmEveryGroup(p).done;
}

void edit(QTableWidget* t, int row, int column, const char* text) { t->item(row, column)->setText(QString::fromLatin1(text)); }

// Typing into a cell as a user does: a double click opens its editor (with
// its text selected), the keys and Return go through the window.
void typeIntoCell(QTableWidget* t, int row, int column, const char* text) {
  test::doubleClickAt(t->viewport(), t->visualItemRect(t->item(row, column)).center());
  test::keyClicks(t, QString::fromLatin1(text));
  test::keyClick(t, Qt::Key_Return);
}

QList<int> columnWidths(const QTableWidget* t) {
  QList<int> w;
  for (int c = 0; c < t->columnCount(); ++c) w << t->columnWidth(c);
  return w;
}

}  // namespace

class TestSourcesWindow : public QObject {
  Q_OBJECT
 private slots:
  void okConfirmsTheWorkingCopy() {
    test::EditorContext ctx;
    QVERIFY(confirmDefault(ctx.project()));
    gui::frmsources w(ctx);
    w.resize(1200, 700);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    clickThroughWindow(&w, "cmdaddsource");
    clickThroughWindow(&w, "cmdaddrock");
    auto* sources = w.findChild<QTableWidget*>(QStringLiteral("tblsources"));
    auto* rocks = w.findChild<QTableWidget*>(QStringLiteral("tblrocks"));
    QCOMPARE(sources->rowCount(), 1);
    QCOMPARE(rocks->rowCount(), 1);
    edit(sources, 0, 0, "20,75 40,62");
    edit(sources, 0, 2, "normal 1 0.5 0 3");
    edit(rocks, 0, 8, "scale");
    edit(rocks, 0, 9, "lognormal 1 0.3 0.3");
    // Nothing is the project's before OK.
    QVERIFY(ctx.project().sources.empty());
    if (qEnvironmentVariableIsSet("CRAGWEND_GRAB")) w.grab().save(qEnvironmentVariable("CRAGWEND_GRAB"));
    clickThroughWindow(&w, "cmdok");
    QVERIFY(!w.isVisible());
    QCOMPARE(ctx.project().sourcesstatus, kConfirmed);
    QCOMPARE(ctx.project().sources.sources.size(), size_t{1});
    QCOMPARE(ctx.project().sources.sources[0].vx.sd, 0.5);
    QCOMPARE(ctx.project().sources.populations[0].size, RockPopulation::Size::Scale);
  }

  void refusalsAreReportedAndCancelKeepsTheProject() {
    test::EditorContext ctx;
    QVERIFY(confirmDefault(ctx.project()));
    gui::frmsources w(ctx);
    w.resize(1200, 700);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    clickThroughWindow(&w, "cmdaddsource");
    auto* sources = w.findChild<QTableWidget*>(QStringLiteral("tblsources"));
    edit(sources, 0, 1, "0,5");
    QCOMPARE(QString::fromStdString(ctx.messages().messages.back().text),
             QStringLiteral("Sources, row 1, column \"Share (%)\": Use a point as the decimal separator"));
    QCOMPARE(sources->item(0, 1)->text(), QStringLiteral("0,5"));
    QCOMPARE(w.working().sources[0].share, 100.0);
    edit(sources, 0, 1, "100");
    edit(sources, 0, 0, "30,40");  // inside the default slope
    clickThroughWindow(&w, "cmdok");
    QVERIFY(w.isVisible());
    QCOMPARE(QString::fromStdString(ctx.messages().messages.back().text),
             QStringLiteral("The source 1 lies inside the slope"));
    QVERIFY(ctx.project().sources.empty());
    clickThroughWindow(&w, "cmdcancel");
    QVERIFY(!w.isVisible());
    QVERIFY(ctx.project().sources.empty());
  }

  // A spread that cannot be read stays in its cell, marked; the message
  // names the row and the column, the cell has the focus again, OK refuses
  // while it stands, and the rows and the window stay. Committed cells
  // leave the column widths alone, so the next click lands where aimed.
  void aRefusedCellKeepsTheRowsAndTheWindow() {
    test::EditorContext ctx;
    QVERIFY(confirmDefault(ctx.project()));
    gui::frmsources w(ctx);
    w.resize(1200, 700);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    clickThroughWindow(&w, "cmdaddsource");
    auto* sources = w.findChild<QTableWidget*>(QStringLiteral("tblsources"));
    const QList<int> widths = columnWidths(sources);
    typeIntoCell(sources, 0, 0, "20,90 30,95 40,99");
    QCOMPARE(columnWidths(sources), widths);
    const bool comma = qEnvironmentVariableIsSet("CRAGWEND_EXPECT_DECIMAL_COMMA");
    typeIntoCell(sources, 0, 3, comma ? "normal 2 0,5 0 4" : "normal 2");
    const QString expected = comma ? QStringLiteral("Sources, row 1, column \"vy (m/s)\": Use a point as the decimal separator")
                                   : QStringLiteral("Sources, row 1, column \"vy (m/s)\": A normal spread takes at least "
                                                    "its mean and standard deviation: \"normal MEAN SD [MIN MAX]\"");
    QCOMPARE(QString::fromStdString(ctx.messages().messages.back().text), expected);
    QVERIFY(w.isVisible());
    QCOMPARE(sources->rowCount(), 1);
    QCOMPARE(sources->item(0, 0)->text(), QStringLiteral("20,90 30,95 40,99"));
    QCOMPARE(sources->item(0, 3)->text(), QString::fromLatin1(comma ? "normal 2 0,5 0 4" : "normal 2"));
    QCOMPARE(sources->currentRow(), 0);
    QCOMPARE(sources->currentColumn(), 3);
    QCOMPARE(columnWidths(sources), widths);

    const size_t before = ctx.messages().messages.size();
    clickThroughWindow(&w, "cmdok");
    QCOMPARE(ctx.messages().messages.size(), before + 1);
    QCOMPARE(QString::fromStdString(ctx.messages().messages.back().text), expected);
    QVERIFY(w.isVisible());
    QVERIFY(ctx.project().sources.empty());

    typeIntoCell(sources, 0, 3, "normal 2 0.5 0 4");
    QCOMPARE(sources->item(0, 3)->text(), QStringLiteral("normal 2 0.5 0 4"));
    clickThroughWindow(&w, "cmdok");
    QVERIFY(!w.isVisible());
    QCOMPARE(ctx.project().sourcesstatus, kConfirmed);
    QCOMPARE(ctx.project().sources.sources[0].points.size(), size_t{3});
    QCOMPARE(ctx.project().sources.sources[0].vy.sd, 0.5);
  }

  // The program opens the editor from Options, marks the project modified
  // once OK takes the edits, and a new project drops the sources and rocks.
  void theProgramOpensItAndANewProjectClearsIt() {
    test::ProgramUnderTest t;
    QVERIFY(QTest::qWaitForWindowExposed(t.window.get()));
    QVERIFY(confirmDefault(t.project));
    t.window->findChild<QAction*>(QStringLiteral("mnusources"))->trigger();
    gui::frmsources* w = t.window->sources();
    QVERIFY(w && w->isVisible());
    QVERIFY(t.window->findChild<QMdiSubWindow*>(QStringLiteral("frmsources_frame"))->isMaximized());
    clickThroughWindow(t.window.get(), "cmdaddsource");
    edit(w->findChild<QTableWidget*>(QStringLiteral("tblsources")), 0, 0, "20,75");
    clickThroughWindow(t.window.get(), "cmdok");
    QVERIFY(!t.window->findChild<QMdiSubWindow*>(QStringLiteral("frmsources_frame"))->isVisible());
    QVERIFY(t.window->modified());
    QCOMPARE(t.project.sources.sources.size(), size_t{1});
    t.window->findChild<QAction*>(QStringLiteral("mnunew"))->trigger();
    QVERIFY(t.project.sources.empty());
    QVERIFY(!t.window->sources());
  }
};

QTEST_MAIN(TestSourcesWindow)
#include "test_sources_window.moc"
