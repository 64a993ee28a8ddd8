// SPDX-License-Identifier: GPL-3.0-or-later
// The results of a typical run read as a new user reads them, through the
// windows alone: the confirmed disc project opened, two analysis points
// entered, five rocks dropped, the summary, a histogram, the run-out and both
// zones looked at, the project saved, a new project, the saved file opened
// and the run repeated.
#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include "gui/gui_fixture.h"
#include "gui/picture_button.h"
#include "gui/widget_actions.h"
#include "results/windows/frmhisto1.h"
#include "results/windows/frmouputtoolbar.h"
#include "results/windows/frmoutput.h"
#include "results/windows/title_label.h"
#include "run/window_set.h"

using namespace cragwend;
using test::ProgramUnderTest;

namespace {

// Tooltip indices of the toolbar buttons used here.
enum Toolbar {
  New = 1,
  Open = 2,
  Save = 3,
  AnalysisPoints = 9,
  Run = 11,
  MaxZone = 12,
  MinZone = 13,
  Summary = 14,
  Histograms = 15,
  Runout = 16
};

template <class T>
T* child(QWidget* w, const char* name) {
  T* c = w->findChild<T*>(QString::fromLatin1(name));
  if (!c) qFatal("no control %s in %s", name, qPrintable(w->objectName()));
  return c;
}

void click(QWidget* w, const char* name) { test::clickAt(child<QAbstractButton>(w, name)); }

void toolbar(ProgramUnderTest& t, int index) { test::clickAt(t.window->toolbarButton(index)); }

void type(QWidget* w, const char* name, const char* text) {
  auto* e = child<QLineEdit>(w, name);
  e->selectAll();
  test::keysTo(e, QString::fromLatin1(text));
}

void dropFiveRocks(ProgramUnderTest& t) {
  toolbar(t, Run);
  QVERIFY(t.window->isShown(Window::Form1));
  click(t.window->window(Window::Form1), "Command1");
  QCOMPARE(t.project.results.rocks(), 5);
}

// The summary window shows, for both analysis points, what the core wrote.
void summaryShowsTheRun(ProgramUnderTest& t) {
  toolbar(t, Summary);
  auto* out = qobject_cast<gui::frmoutput*>(t.window->window(Window::frmoutput));
  QVERIFY(out && t.window->isShown(Window::frmoutput));
  for (int i = 1; i <= 2; ++i)
    for (int row = 1; row <= 10; ++row) {
      QVERIFY(!out->field(i, row)->text().isEmpty());
      QCOMPARE(out->field(i, row)->text().toStdString(), t.project.summary.texts[size_t(i)][size_t(row)]);
    }
}

}  // namespace

class ResultsNewUser : public QObject {
  Q_OBJECT
 private slots:
  void readsTheResultsSavesStartsAnewAndRunsAgain() {
    ProgramUnderTest t;
    t.dialogs.openName = test::example("disc.rox");
    toolbar(t, Open);
    QCOMPARE(t.texts(), std::vector<std::string>{"File Opened"});
    t.messages.clear();

    toolbar(t, AnalysisPoints);
    QWidget* points = t.window->window(Window::frmanalysispoints);
    click(points, "Command3");  // two points
    type(points, "Text1_1", "60");
    type(points, "Text1_2", "120");
    click(points, "Command7");
    QVERIFY(!t.window->isShown(Window::frmanalysispoints));

    dropFiveRocks(t);
    summaryShowsTheRun(t);

    toolbar(t, Histograms);
    QPointer<gui::frmouputtoolbar> buttons =
        qobject_cast<gui::frmouputtoolbar*>(t.window->window(Window::frmouputtoolbar));
    QVERIFY(buttons && buttons->isVisible());
    test::clickAt(buttons->button(5, 1));  // kinetic energy at point 1
    auto* histo = qobject_cast<gui::frmhisto1*>(t.window->window(Window::frmhisto1));
    QVERIFY(t.window->isShown(Window::frmhisto1));
    QCOMPARE(histo->title()->text(), QStringLiteral("Analysis Point 1 Kinetic Energy (KJ)"));

    for (int b : {Runout, MaxZone, MinZone}) toolbar(t, b);
    for (Window w : {Window::frmrockposition, Window::frmmaxradius, Window::frmminradius})
      QVERIFY2(t.window->isShown(w), windowName(w));

    QTemporaryDir dir;
    t.dialogs.saveName = dir.filePath(QStringLiteral("two-points"));
    // Save As: the toolbar's Save would write over the opened example.
    t.window->findChild<QAction*>(QStringLiteral("mnusaveas"))->trigger();
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("two-points.rox"))));

    toolbar(t, New);
    QVERIFY(buttons.isNull());  // the histogram buttons went with the old windows
    for (Window w : allWindows()) QVERIFY2(!t.window->isShown(w), windowName(w));

    t.dialogs.openName = dir.filePath(QStringLiteral("two-points.rox"));
    toolbar(t, Open);
    QCOMPARE(t.texts(), std::vector<std::string>{"File Opened"});
    dropFiveRocks(t);
    summaryShowsTheRun(t);
    QCOMPARE(t.texts(), std::vector<std::string>{"File Opened"});
  }
};

QTEST_MAIN(ResultsNewUser)
#include "test_results_windows_new_user.moc"
