// SPDX-License-Identifier: GPL-3.0-or-later
// The results of a run with sources and rock types in a window: the two
// run-out tables as the exported files have them, each rock type's design
// values at the point chosen, the run-out against mass, and Ctrl+C copying
// every table.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QTableWidget>
#include <QtTest/QtTest>

#include "editors/sources_editor.h"
#include "gui/gui_fixture.h"
#include "gui/widget_actions.h"
#include "mainwindow/design_commands.h"
#include "results/design_values.h"
#include "results/population_results.h"
#include "results/windows/frmpopulations.h"
#include "run/confirm_groups.h"
#include "run/sources_edit.h"
#include "run/windows/form1.h"

using namespace cragwend;
using test::ProgramUnderTest;

namespace {

// Two sources and two rock types over the example with analysis points.
void sourcesProject(ProgramUnderTest& t) {
  t.dialogs.openName = test::example("nets-and-analysis.rox");
  t.window->openProject();
  for (const char* a : {"sources(1).points=20,95 40,92", "sources(1).share=70", "sources(2).points=15,98",
                        "sources(2).share=30", "rocks(1).shape=1", "rocks(1).a=0.4", "rocks(1).share=50",
                        "rocks(2).shape=7", "rocks(2).b=0.8", "rocks(2).share=50", "rocks(2).size=scale",
                        "rocks(2).scale.kind=lognormal", "rocks(2).scale.mean=1", "rocks(2).scale.sd=0.3",
                        "rocks(2).scale.min=0.3"}) {
    std::string error;
    QVERIFY2(setSourcesField(t.project.sources, a, error), error.c_str());
  }
  const Verdict v = okSources(t.project);
  QVERIFY2(v.done, v.message.text.c_str());
}

QStringList row(const QTableWidget* t, int r) {
  QStringList out;
  for (int c = 0; c < t->columnCount(); ++c) out << t->item(r, c)->text();
  return out;
}

QStringList csvRow(const std::string& csv, int r) {
  return QString::fromStdString(csv).split(QLatin1Char('\n'))[r + 1].split(QLatin1Char(','));
}

}  // namespace

class PopulationsWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void showsTheResultsBySourceAndRockType() {
    ProgramUnderTest t;
    t.window->activateWindow();
    QApplication::setActiveWindow(t.window.get());
    QVERIFY(QTest::qWaitForWindowExposed(t.window.get()));
    // Before a run with sources the window says there is nothing.
    test::child<QAction>(t.window.get(), "mnupopulations")->trigger();
    gui::frmpopulations* w = t.window->design()->populations();
    QVERIFY(w && t.window->design()->isShown(w));
    QVERIFY(test::child<QWidget>(w, "lblnone")->isVisible());

    sourcesProject(t);
    t.window->runCommand(ToolbarCommand::Run);
    auto* form1 = qobject_cast<gui::Form1*>(t.window->window(Window::Form1));
    test::type(form1, "Text24", "12");
    auto* animate = test::child<QCheckBox>(form1, "Check1");
    if (animate->isChecked()) test::clickAt(animate, QPoint(4, animate->height() / 2));
    test::clickAt(test::child<QAbstractButton>(form1, "Command1"));
    test::child<QAction>(t.window.get(), "mnupopulations")->trigger();
    QVERIFY(!test::child<QWidget>(w, "lblnone")->isVisible());

    // The tables hold what the exported files hold.
    const std::string bySource = runoutBySourceCsv(t.project), byType = runoutByRockTypeCsv(t.project);
    QCOMPARE(w->bySource()->rowCount(), 2);
    QCOMPARE(w->byRockType()->rowCount(), 2);
    for (int r = 0; r < 2; ++r) {
      QCOMPARE(row(w->bySource(), r), csvRow(bySource, r));
      QCOMPARE(row(w->byRockType(), r), csvRow(byType, r));
    }
    // Rock type 2 at analysis point 2: its design values.
    const auto design = designByRockType(t.project);
    w->rockType()->setCurrentIndex(1);
    w->point()->setCurrentIndex(1);
    const auto cells = designCells(design[1][1], kAllDesignQuantities[0]);
    QCOMPARE(w->designByType()->item(0, 1)->text(), QString::fromStdString(cells[0]));
    QCOMPARE(w->designByType()->item(0, 0)->text(), QString::fromLatin1(designQuantityName(kAllDesignQuantities[0])));
    QVERIFY(!w->massPlot().ops().empty());

    // Ctrl+C: every table, each rock type at each point.
    w->bySource()->setFocus();
    QApplication::clipboard()->clear();
    QTest::keyClick(t.window->windowHandle(), Qt::Key_C, Qt::ControlModifier);
    const QString copied = QApplication::clipboard()->text();
    QVERIFY(copied.startsWith(QStringLiteral("Run-out by source\n")));
    QCOMPARE(copied.count(QStringLiteral("Rock type 2, analysis point ")), int(design[1].size()));
    QDir().mkpath(QStringLiteral(CRAGWEND_BINARY_DIR "/test-output"));
    QVERIFY(t.window->grab().save(QStringLiteral(CRAGWEND_BINARY_DIR "/test-output/populations.png")));
  }
};

QTEST_MAIN(PopulationsWindowTest)
#include "test_populations_window.moc"
