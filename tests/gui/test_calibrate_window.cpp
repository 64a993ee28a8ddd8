// SPDX-License-Identifier: GPL-3.0-or-later
// The Calibrate window in the program: Options > Calibrate... opens it
// over the open project; a calibration runs with its progress bar and
// shows the ranges, the best candidates and the stop positions when done;
// Apply puts the chosen candidate into the project and marks it modified;
// Cancel ends a calibration after the run in progress and keeps the runs
// done; a file that does not fit is refused naming the line.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include "base/number_text.h"
#include "calibration/project_copy.h"
#include "calibration/windows/frmcalibrate.h"
#include "gui/gui_fixture.h"
#include "gui/widget_actions.h"
#include "mainwindow/calibration_commands.h"
#include "model/project.h"
#include "run/parallel_run.h"

using namespace cragwend;

namespace {

namespace fc2 = field::frmcoefficients2;

// WriteOnly empties an existing file first, so a test can write the same name again.
void write(const QString& path, const std::string& text) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(text.c_str(), static_cast<qint64>(text.size()));
}

// OBS.csv of 40 rocks of the open project with the meadow's rolling
// resistance at 0.85, drawn here with this build's engine.
std::string observedOf(const Project& p) {
  // The changes below go into a copy, so the open project keeps its own coefficients and rock
  // count.
  OpenProject truth;
  std::string error;
  if (!copyProject(p, truth, error)) return {};
  for (int r = 7; r <= 9; ++r) truth.record.setText(fc2::Text1, r, "0.85");
  truth.record.setText(field::Form1::Text24, "40");
  truth.record.setChecked(field::Form1::Check1, 1, false);
  dropRockParallel(truth, 2, 2024);
  std::string csv = "x_stop_m,holdout\n";
  // Rocks 1 to 32 get holdout 0 and rocks 33 to 40 get 1, so 8 of the 40 rows are held out.
  for (int k = 1; k <= 40; ++k) csv += generalText(truth.results.digest(k).xfinal) + (k > 32 ? ",1\n" : ",0\n");
  return csv;
}

// Types into the spin box's inner line edit as a user would. The comparison then catches a number
// that the box did not take as typed, such as one outside its range.
void setSpin(QWidget* w, const char* name, int value) {
  auto* s = test::child<QSpinBox>(w, name);
  test::type(s->findChild<QLineEdit*>(), QString::number(value));
  QCOMPARE(s->value(), value);
}

}  // namespace

class CalibrateWindow : public QObject {
  Q_OBJECT
 private:
  // Shared by the tests of this class; open() writes observed.csv and space.json anew each time.
  // The folder is removed with the object.
  QTemporaryDir dir_;

  // The program with the example site open and the Calibrate window shown,
  // its files typed in.
  gui::frmcalibrate* open(test::ProgramUnderTest& t, int rocks, int budget) {
    // QVERIFY returns without a value on failure, which a function returning a pointer cannot do,
    // so it sits in a lambda of its own. A failure is recorded, but open() goes on.
    [&] { QVERIFY(t.window->openFile(test::example("calibration/site.rox"))); }();
    // The project must be open by now, since the observations are drawn from a copy of it. The
    // range written next, 0.5 to 0.98, contains the 0.85 they were drawn with.
    write(dir_.filePath(QStringLiteral("observed.csv")), observedOf(t.project));
    write(dir_.filePath(QStringLiteral("space.json")),
          R"({"parameters": [{"material": "meadow", "coefficient": "rolling", "min": 0.5, "max": 0.98}]})");
    t.window->findChild<QAction*>(QStringLiteral("mnucalibrate"))->trigger();
    gui::frmcalibrate* w = t.window->calibration()->calibrate();
    // Null when no window came up; callers check the pointer before using it.
    if (!w) return nullptr;
    test::type(test::child<QLineEdit>(w, "txtobserved"), dir_.filePath(QStringLiteral("observed.csv")));
    test::type(test::child<QLineEdit>(w, "txtspace"), dir_.filePath(QStringLiteral("space.json")));
    setSpin(w, "txtrocks", rocks);
    setSpin(w, "txtbudget", budget);
    return w;
  }

 private slots:
  // Qt Test runs this once before the other slots and skips them if it fails.
  void initTestCase() { QVERIFY(dir_.isValid()); }

  void runsShowsAndAppliesACalibration() {
    test::ProgramUnderTest t;
    t.window->resize(1400, 860);
    QVERIFY(QTest::qWaitForWindowExposed(t.window.get()));
    gui::frmcalibrate* w = open(t, 120, 25);
    QVERIFY(w && w->isVisible());
    QVERIFY(t.window->findChild<QMdiSubWindow*>(QStringLiteral("frmcalibrate_frame"))->isMaximized());
    // Opening the window and filling in its fields is no edit of the project.
    QVERIFY(!t.window->modified());
    const std::string before = t.project.record.text(fc2::Text1, 7);

    // The spy is connected before the click, so the signal cannot come before anyone listens.
    QSignalSpy finished(w, &gui::frmcalibrate::finished);
    test::click(w, "cmdcalibrate");
    QVERIFY(w->running());
    QVERIFY(test::child<QPushButton>(w, "cmdcancel")->isEnabled());
    QVERIFY(finished.wait(60000));
    QVERIFY(!w->running());
    QCOMPARE(test::child<QProgressBar>(w, "nitprogress")->value(), 25);
    QVERIFY(test::child<QLabel>(w, "lblstatus")->text().startsWith(QStringLiteral("Done: 25 runs.")));
    auto* ranges = test::child<QTableWidget>(w, "tblranges");
    QCOMPARE(ranges->rowCount(), 1);
    QCOMPARE(ranges->item(0, 0)->text(), QStringLiteral("meadow.rolling"));
    // The 25 runs give 20 rows, so the table does not list every run.
    QCOMPARE(test::child<QTableWidget>(w, "tblcandidates")->rowCount(), 20);
    // Nothing of the project changed while its copy ran the candidates.
    QCOMPARE(t.project.record.text(fc2::Text1, 7), before);
    QVERIFY(!t.window->modified());

    // The picture is taken only when the variable names a folder; save() does not create that
    // folder.
    if (const QByteArray shots = qgetenv("CRAGWEND_SCREENSHOTS"); !shots.isEmpty()) {
      QApplication::processEvents();
      t.window->grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/frmcalibrate.png"));
    }

    test::click(w, "cmdapply");
    // The space file names a single parameter, so values[0] is the meadow's rolling resistance,
    // and Apply must put it into all three of the meadow's rows, 7 to 9.
    const Candidate& best = *w->result().bestCandidate();
    for (int r = 7; r <= 9; ++r) QCOMPARE(t.project.record.value(fc2::Text1, r), best.values[0]);
    QCOMPARE(t.project.record.value(fc2::Text1, 6), 0.6);  // talus is not the meadow
    QVERIFY(t.window->modified());
    QVERIFY(t.window->windowTitle().contains(QStringLiteral("site.rox*")));
  }

  void cancelKeepsTheRunsDone() {
    test::ProgramUnderTest t;
    QVERIFY(QTest::qWaitForWindowExposed(t.window.get()));
    // A budget of 100000 runs leaves Cancel plenty of time to come before the end, and 40 rocks
    // keep each run short.
    gui::frmcalibrate* w = open(t, 40, 100000);
    QVERIFY(w);
    QSignalSpy finished(w, &gui::frmcalibrate::finished);
    test::click(w, "cmdcalibrate");
    auto* bar = test::child<QProgressBar>(w, "nitprogress");
    // Handles events while it waits, so the bar can move. Two finished runs guarantee that there
    // is something to keep.
    QTRY_VERIFY_WITH_TIMEOUT(bar->value() >= 2, 60000);
    test::click(w, "cmdcancel");
    QVERIFY(finished.wait(60000));
    // Counted only after the finished signal, because the run in progress at Cancel still ends.
    // The number varies with the machine's speed, so it is checked against bounds and then against
    // the status text.
    const int done = static_cast<int>(w->result().candidates.size());
    QVERIFY(done >= 2 && done < 100000);
    QVERIFY(w->result().stopped);
    QVERIFY(test::child<QLabel>(w, "lblstatus")->text().startsWith(
        QStringLiteral("Stopped after %1 of 100000 runs").arg(done)));
    QVERIFY(test::child<QPushButton>(w, "cmdapply")->isEnabled());
  }

  void aFileThatDoesNotFitIsRefusedNamingTheLine() {
    test::ProgramUnderTest t;
    QVERIFY(QTest::qWaitForWindowExposed(t.window.get()));
    gui::frmcalibrate* w = open(t, 40, 20);
    QVERIFY(w);
    write(dir_.filePath(QStringLiteral("bad.csv")), "x_stop_m\n120\n12,5\n");
    test::type(test::child<QLineEdit>(w, "txtobserved"), dir_.filePath(QStringLiteral("bad.csv")));
    test::click(w, "cmdcalibrate");
    // No wait is needed here: the refusal comes within the click, before a calibration starts.
    QVERIFY(!w->running());
    QCOMPARE(test::child<QLabel>(w, "lblstatus")->text(),
             QStringLiteral("Observations: line 3 has 2 fields; the header names 1 columns"));
    // With no result there is nothing to apply, whereas a stopped calibration above leaves the
    // button enabled.
    QVERIFY(!test::child<QPushButton>(w, "cmdapply")->isEnabled());
  }

  void aNewProjectClosesTheWindow() {
    test::ProgramUnderTest t;
    QVERIFY(QTest::qWaitForWindowExposed(t.window.get()));
    t.window->findChild<QAction*>(QStringLiteral("mnucalibrate"))->trigger();
    QVERIFY(t.window->calibration()->calibrate());
    t.window->findChild<QAction*>(QStringLiteral("mnunew"))->trigger();
    // calibrate() gives null once the window is gone, so a pointer to the window must not be kept
    // across a new project.
    QVERIFY(!t.window->calibration()->calibrate());
  }
};

// Supplies main() with a QApplication and runs the private slots in the order they are declared.
// The moc file is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(CalibrateWindow)
#include "test_calibrate_window.moc"
