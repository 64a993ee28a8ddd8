// SPDX-License-Identifier: GPL-3.0-or-later
// The time-step check through the program's windows: with the advanced
// options' "Check the time step after the run" ticked, a run is followed by
// the check, with the run window's progress and Stop, and the check's window
// and exported files show what the runner's --check-timestep writes. Pictures
// of the window are left in the build folder's test-output.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include "gui/gui_fixture.h"
#include "gui/picture_button.h"
#include "gui/widget_actions.h"
#include "mainwindow/design_commands.h"
#include "results/timestep_check.h"
#include "results/windows/frmtimestepcheck.h"
#include "run/windows/form1.h"

using namespace cragwend;
using test::child;
using test::type;

namespace {

namespace fa = field::frmadvanced;

enum Toolbar { Open = 2, Run = 11 };

class ExportDialogs : public test::AnsweredDialogs {
 public:
  gui::ExportChoice exportChoice(QWidget*) override { return {folder, false}; }
  QString folder;
};

struct Program : test::ProgramUnderTest {
  Program() { window->setFileDialogs(&exportDialogs); }
  ExportDialogs exportDialogs;
};

void toolbar(Program& t, int index) { test::clickAt(t.window->toolbarButton(index)); }
void menu(Program& t, const char* action) { child<QAction>(t.window.get(), action)->trigger(); }

void openExample(Program& t) {
  t.exportDialogs.openName = test::example("nets-and-analysis.rox");
  toolbar(t, Open);
  QCOMPARE(t.texts(), std::vector<std::string>{"File Opened"});
  t.messages.clear();
}

QWidget* advanced(Program& t) {
  menu(t, "mnuadvanced");
  QWidget* w = t.window->window(Window::frmadvanced);
  if (w) {
    w->activateWindow();
    QApplication::setActiveWindow(w);
  }
  return w;
}

gui::Form1* runWindow(Program& t) {
  toolbar(t, Run);
  return qobject_cast<gui::Form1*>(t.window->window(Window::Form1));
}

// Types NIT and presses "Drop rock", without animation.
void drop(Program& t, const char* nit, bool animated = false) {
  gui::Form1* form1 = runWindow(t);
  QVERIFY(form1);
  type(form1, "Text24", nit);
  auto* animate = child<QCheckBox>(form1, "Check1");
  if (animate->isChecked() != animated) test::clickAt(animate, QPoint(4, animate->height() / 2), Qt::LeftButton);
  test::clickAt(child<QAbstractButton>(form1, "Command1"));
}

QString status(Program& t) { return child<QLabel>(t.window->window(Window::Form1), "lblstatus")->text(); }

void grab(QWidget* w, const char* name) {
  QCoreApplication::processEvents();
  const QDir dir(QStringLiteral(CRAGWEND_BINARY_DIR "/test-output"));
  dir.mkpath(QStringLiteral("."));
  QVERIFY(w->grab().save(dir.filePath(QString::fromLatin1(name))));
}

QByteArray bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class TimestepCheckWindows : public QObject {
  Q_OBJECT
 private slots:
  void aTickedBoxChecksEveryRunAndTheWindowAndFilesShowIt() {
    Program t;
    openExample(t);
    QWidget* w = advanced(t);
    auto* box = child<QCheckBox>(w, "chktimestep");
    test::clickAt(box, QPoint(4, box->height() / 2));
    test::click(w, "Command1");
    QVERIFY(t.project.record.checked(fa::chktimestep));

    drop(t, "20");
    QVERIFY2(t.messages.empty(), t.messages.empty() ? "" : t.messages[0].text.c_str());
    QVERIFY2(status(t).startsWith(QStringLiteral("20 rocks dropped: ")), qPrintable(status(t)));
    QVERIFY2(status(t).contains(QStringLiteral(
                 "Time-step check: the same 20 rocks dropped again at 0.005 s with Max Array Size 10000.")),
             qPrintable(status(t)));
    // The check's window is shown once the check is made, with every value.
    gui::frmtimestepcheck* cw = t.window->design()->timestepCheck();
    QVERIFY(cw && t.window->design()->isShown(cw));
    const TimestepCheck& c = t.project.design.timestepCheck;
    QVERIFY(c.available);
    QCOMPARE(cw->values()->rowCount(), int(c.values.size()));
    QVERIFY(cw->warning()->text().startsWith(QString::fromStdString(timestepVerdict(c, 3))));
    int marked = 0;
    for (int r = 0; r < cw->values()->rowCount(); ++r)
      if (cw->values()->item(r, 0)->font().bold()) ++marked;
    QCOMPARE(marked, int(movedPercentiles(c).size()));
    grab(t.window.get(), "timestep-check.png");
    test::clickAt(cw->onlyPercentiles(), QPoint(4, cw->onlyPercentiles()->height() / 2));
    QVERIFY(cw->values()->rowCount() < int(c.values.size()) / 5);
    grab(t.window.get(), "timestep-check-p95.png");

    // Export writes the comparison, the same the runner writes for the same rocks.
    QTemporaryDir dir;
    t.exportDialogs.folder = dir.path();
    menu(t, "mnuexportresults");
    QVERIFY(bytes(dir.filePath(QStringLiteral("report.html"))).contains("<h2>Time-step check</h2>"));
    QTemporaryDir runner;
    QProcess run;
    run.start(QStringLiteral(CRAGWEND_BINARY_DIR "/cragwend-run"),
              {test::example("nets-and-analysis.rox"), QStringLiteral("--rocks"), QStringLiteral("20"),
               QStringLiteral("--threads"), QStringLiteral("3"), QStringLiteral("--check-timestep"),
               QStringLiteral("--out"), runner.path()});
    QVERIFY(run.waitForFinished(60000));
    QCOMPARE(run.exitCode(), 0);
    const QByteArray mine = bytes(dir.filePath(QStringLiteral("timestep_check.csv")));
    QVERIFY(!mine.isEmpty());
    QCOMPARE(mine, bytes(runner.filePath(QStringLiteral("timestep_check.csv"))));

    // A run without the box has no check: the window says so.
    t.project.record.setChecked(fa::chktimestep, 1, false);
    drop(t, "5");
    QVERIFY(!status(t).contains(QStringLiteral("Time-step check")));
    menu(t, "mnutimestepcheck");
    QVERIFY(cw->values()->rowCount() == 0);
    QVERIFY(cw->summary()->text().startsWith(QStringLiteral("No time-step check belongs to the last run.")));
  }

  void stopDuringTheCheckKeepsTheRunAndSaysSo() {
    Program t;
    openExample(t);
    t.project.record.setChecked(fa::chktimestep, 1, true);
    gui::Form1* form1 = runWindow(t);
    QPushButton* stop = form1->stopButton();
    bool clicked = false, enabledInCheck = false;
    QString during;
    // The second rock of the check: the status line says it is running.
    connect(form1->progress(), &QProgressBar::valueChanged, form1, [&](int rocks) {
      if (clicked || rocks < 2 || !status(t).startsWith(QStringLiteral("Checking the time step"))) return;
      clicked = true;
      during = status(t);
      enabledInCheck = stop->isEnabled();
      test::clickAt(stop);
    });
    // Animated: one rock after the other, so that the check is still
    // running at its second rock (on threads, 30 rocks take a moment).
    drop(t, "30", true);
    QVERIFY(clicked);
    QVERIFY(enabledInCheck);
    QVERIFY2(during.startsWith(QStringLiteral("Checking the time step: the same 30 rocks again at 0.005 s.")),
             qPrintable(during));
    QVERIFY2(status(t).startsWith(QStringLiteral("30 rocks dropped: ")), qPrintable(status(t)));
    QVERIFY2(status(t).endsWith(QStringLiteral("The time-step check was stopped: there is no comparison.")),
             qPrintable(status(t)));
    QCOMPARE(t.project.design.endModes.rocks, 30);
    QVERIFY(!t.project.design.timestepCheck.available);
    QVERIFY(!t.window->design()->timestepCheck());
  }
};

QTEST_MAIN(TimestepCheckWindows)
#include "test_timestep_check.moc"
