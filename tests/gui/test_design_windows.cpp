// SPDX-License-Identifier: GPL-3.0-or-later
// The design outputs used through the program as a new user uses them: the
// example with two nets opened, rocks dropped, the run window's status line,
// the Design values and Envelopes windows read and compared with the files
// that "Export results..." writes (the runner's files), a run stopped with
// "Stop", the engine's messages listed in the run window, the Random seed
// field, and a new project. Pictures of the two windows at 1280 by 800 are
// left in the build folder's test-output.
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QScrollBar>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDialog>
#include <QJsonDocument>
#include <QJsonArray>
#include <QJsonObject>
#include <QtTest/QtTest>
#include <fstream>
#include <sstream>

#include "base/number_text.h"
#include "gui/gui_fixture.h"
#include "gui/picture_button.h"
#include "gui/widget_actions.h"
#include "mainwindow/design_commands.h"
#include "results/design_values.h"
#include "results/end_modes.h"
#include "results/net_statistics.h"
#include "results/windows/frmdesignvalues.h"
#include "results/windows/frmenvelopes.h"
#include "run/animation_pace.h"
#include "run/random_seed.h"
#include "run/run_driver.h"
#include "run/windows/form1.h"

using namespace cragwend;
using test::ProgramUnderTest;
using test::child;
using test::type;

namespace {

enum Toolbar { New = 1, Open = 2, Run = 11 };

// Answers the export folder dialog too.
class ExportDialogs : public test::AnsweredDialogs {
 public:
  gui::ExportChoice exportChoice(QWidget*) override { return {folder, trajectories}; }
  QString folder;
  bool trajectories = false;
};

struct Program : ProgramUnderTest {
  Program() { window->setFileDialogs(&exportDialogs); }
  ExportDialogs exportDialogs;
};

void toolbar(Program& t, int index) { test::clickAt(t.window->toolbarButton(index)); }

void menu(Program& t, const char* action) { child<QAction>(t.window.get(), action)->trigger(); }

gui::Form1* runWindow(Program& t) {
  toolbar(t, Run);
  return qobject_cast<gui::Form1*>(t.window->window(Window::Form1));
}

void openExample(Program& t) {
  t.exportDialogs.openName = test::example("nets-and-analysis.rox");
  toolbar(t, Open);
  QCOMPARE(t.texts(), std::vector<std::string>{"File Opened"});
  t.messages.clear();
}

// Drops NIT rocks, without animation, from the run window.
void drop(Program& t, const char* nit) {
  gui::Form1* form1 = runWindow(t);
  QVERIFY(form1);
  type(form1, "Text24", nit);
  auto* animate = child<QCheckBox>(form1, "Check1");
  if (animate->isChecked()) test::clickAt(animate, QPoint(4, animate->height() / 2), Qt::LeftButton);
  test::clickAt(child<QAbstractButton>(form1, "Command1"));
}

QString status(Program& t) { return child<QLabel>(t.window->window(Window::Form1), "lblstatus")->text(); }

// A number of an exported file, read as the program reads it (in any locale).
float number(const std::string& text) { return static_cast<float>(fieldValue(text)); }

std::vector<std::vector<std::string>> csvRows(const QString& path) {
  std::ifstream in(path.toStdString());
  std::vector<std::vector<std::string>> rows;
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    std::vector<std::string> cells;
    std::stringstream s(line);
    std::string cell;
    while (std::getline(s, cell, ',')) cells.push_back(cell);
    if (!line.empty() && line.back() == ',') cells.emplace_back();
    rows.push_back(cells);
  }
  return rows;
}

QString cell(QTableWidget* t, int row, int column) {
  const QTableWidgetItem* item = t->item(row, column);
  return item ? item->text() : QString();
}

void grab(Program& t, const char* name) {
  QCoreApplication::processEvents();
  const QDir dir(QStringLiteral(CRAGWEND_BINARY_DIR "/test-output"));
  dir.mkpath(QStringLiteral("."));
  QVERIFY(t.window->grab().save(dir.filePath(QString::fromLatin1(name))));
}

// The design values window shows for every point the rows of design.csv.
void designValuesAgreeWithTheFile(Program& t, const QString& folder) {
  gui::frmdesignvalues* w = t.window->design()->designValues();
  QVERIFY(w && t.window->design()->isShown(w));
  const auto rows = csvRows(folder + QStringLiteral("/design.csv"));
  QCOMPARE(int(rows.size()), 3 * kDesignQuantities);
  QCOMPARE(w->points()->count(), 3);
  for (int point = 0; point < 3; ++point) {
    w->points()->setCurrentIndex(point);
    for (int q = 0; q < kDesignQuantities; ++q) {
      const auto& row = rows[size_t(point * kDesignQuantities + q)];
      // point,x_m,quantity,unit, then the table's columns in the same order
      QCOMPARE(w->values()->columnCount(), int(designColumns().size()));
      for (int c = 0; c < w->values()->columnCount(); ++c)
        QCOMPARE(cell(w->values(), q, c).toStdString(), row[size_t(c + 4)]);
    }
    QVERIFY(!w->histogramSurface().ops().empty());  // the bounce heights of that point
    QCOMPARE(w->histogramTitle()->text(), QStringLiteral("Analysis Point %1 Bounce Height (m)").arg(point + 1));
  }
  const auto nets = csvRows(folder + QStringLiteral("/nets.csv"));
  QCOMPARE(w->nets()->columnCount(), 2);
  for (int n = 0; n < 2; ++n) {
    const auto& row = nets[size_t(n)];
    // A column per net, a row per column of the file.
    QCOMPARE(w->nets()->rowCount(), int(netColumns().size()));
    for (int c = 0; c < w->nets()->rowCount(); ++c) QCOMPARE(cell(w->nets(), c, n).toStdString(), row[size_t(c)]);
  }
}

// Every bin of envelopes.csv with rocks is a vertex of the red (maximum) and
// blue (95th percentile) lines of the kinetic energy plot.
void envelopesAgreeWithTheFile(Program& t, const QString& folder) {
  gui::frmenvelopes* w = t.window->design()->envelopes();
  QVERIFY(w && w->drawn());
  auto vertices = [&](Rgb colour) {
    std::vector<std::pair<float, float>> out;
    for (const DrawOp& op : w->energy().ops())
      if (op.kind == DrawOp::Kind::Line && op.colour == colour) out.insert(out.end(), {{op.x1, op.y1}, {op.x2, op.y2}});
    return out;
  };
  const auto red = vertices(Rgb{255, 0, 0}), blue = vertices(Rgb{0, 0, 192});
  auto has = [](const std::vector<std::pair<float, float>>& v, float x, float y) {
    for (const auto& [vx, vy] : v)
      if (std::abs(vx - x) < 1e-4f && std::abs(vy - y) <= 1e-5f * std::max(1.0f, std::abs(y))) return true;
    return false;
  };
  int bins = 0;
  for (const auto& row : csvRows(folder + QStringLiteral("/envelopes.csv"))) {
    if (row[2] == "0") continue;  // no rock in this bin
    const float mid = 0.5f * (number(row[0]) + number(row[1]));
    QVERIFY2(has(red, mid, number(row[3])), row[0].c_str());
    QVERIFY2(has(blue, mid, number(row[4])), row[0].c_str());
    ++bins;
  }
  QVERIFY(bins > 100);
}

}  // namespace

class DesignWindows : public QObject {
  Q_OBJECT
 private slots:
  void readsTheDesignOutputsAndFindsThemInTheExportedFiles() {
    Program t;
    openExample(t);
    drop(t, "40");
    QVERIFY(t.messages.empty());
    QVERIFY2(status(t).startsWith(QStringLiteral("40 rocks dropped: ")), qPrintable(status(t)));
    QVERIFY(status(t).contains(QStringLiteral(" caught by net 2")));
    grab(t, "run-window.png");
    QCOMPARE(status(t).toStdString(), runStatusText(RunOutcome{RunOutcome::Status::Completed, 40, ""},
                                                    t.project.design.endModes, 40));

    QTemporaryDir dir;
    t.exportDialogs.folder = dir.path();
    menu(t, "mnuexportresults");
    QCOMPARE(t.messages.size(), size_t(1));
    QVERIFY(t.messages[0].information);
    for (const char* name : {"design.csv", "envelopes.csv", "nets.csv", "net_impacts.csv", "rocks.csv",
                             "summary.csv", "runout.csv", "envelopes.svg", "run.json", "report.html"})
      QVERIFY2(QFile::exists(dir.filePath(QString::fromLatin1(name))), name);
    // trajectories.csv only when asked for, as in the runner.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("trajectories.csv"))));
    // The record names the project the run came from, its fingerprint,
    // when the run started and how long it took.
    QFile json(dir.filePath(QStringLiteral("run.json")));
    QVERIFY(json.open(QIODevice::ReadOnly));
    const QJsonObject record = QJsonDocument::fromJson(json.readAll()).object();
    QVERIFY(record.value(QStringLiteral("project")).toString().endsWith(QStringLiteral("nets-and-analysis.rox")));
    QFile example(test::example("nets-and-analysis.rox"));
    QVERIFY(example.open(QIODevice::ReadOnly));
    QCOMPARE(record.value(QStringLiteral("project_sha256")).toString(),
             QString::fromLatin1(QCryptographicHash::hash(example.readAll(), QCryptographicHash::Sha256).toHex()));
    QVERIFY(QDateTime::fromString(record.value(QStringLiteral("start_time")).toString(), Qt::ISODate).isValid());
    QVERIFY(record.value(QStringLiteral("wall_time_s")).toDouble() > 0);
    QVERIFY(record.value(QStringLiteral("edits")).toArray().isEmpty());  // NIT is no part of the file
    QVERIFY(t.window->design()->openReportAction()->isEnabled());
    QCOMPARE(t.window->design()->lastReport(), dir.filePath(QStringLiteral("report.html")));

    // The runner drops the same 40 rocks, each from its own stream of the
    // same seed on threads as the program's run that is not animated, and
    // writes the same tables.
    QTemporaryDir runner;
    QProcess run;
    run.start(QStringLiteral(CRAGWEND_BINARY_DIR "/cragwend-run"),
              {test::example("nets-and-analysis.rox"), QStringLiteral("--rocks"), QStringLiteral("40"),
               QStringLiteral("--threads"), QStringLiteral("3"), QStringLiteral("--out"), runner.path()});
    QVERIFY(run.waitForFinished(60000));
    QCOMPARE(run.exitCode(), 0);
    auto bytes = [](const QString& path) {
      QFile f(path);
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    for (const char* name : {"design.csv", "envelopes.csv", "nets.csv", "net_impacts.csv", "rocks.csv"}) {
      const QByteArray mine = bytes(dir.filePath(QString::fromLatin1(name)));
      QVERIFY2(!mine.isEmpty() && mine == bytes(runner.filePath(QString::fromLatin1(name))), name);
    }

    // From the toolbar's own button, then from the Results menu.
    test::clickAt(t.window->design()->button(0));
    designValuesAgreeWithTheFile(t, dir.path());
    t.window->design()->designValues()->points()->setCurrentIndex(1);
    grab(t, "design-values.png");
    // On a 1280 x 720 screen every column is in view, the largest values
    // and the nets' energies too.
    t.window->resize(1280, 720);
    QCoreApplication::processEvents();
    for (const char* name : {"tblvalues", "tblnets"}) {
      auto* table = child<QTableWidget>(t.window->design()->designValues(), name);
      QVERIFY2(!table->horizontalScrollBar()->isVisible(), name);
    }
    grab(t, "design-values-1280x720.png");
    t.window->resize(1280, 800);
    menu(t, "mnuenvelopes");
    QVERIFY(t.window->design()->isShown(t.window->design()->envelopes()));
    envelopesAgreeWithTheFile(t, dir.path());
    grab(t, "envelopes.png");

    // A new project takes the windows with it, like every child window.
    toolbar(t, New);
    QVERIFY(!t.window->design()->designValues());
    QVERIFY(!t.window->design()->envelopes());
  }

  void stopEndsTheRunAfterTheCurrentRockAndKeepsWhatWasDone() {
    Program t;
    openExample(t);
    gui::Form1* form1 = runWindow(t);
    QPushButton* stop = form1->stopButton();
    QVERIFY(!stop->isEnabled());
    QString nitDuringRun;
    bool stopEnabled = false;
    bool clicked = false;
    // After the first rock of 3,000: the NIT field takes no typing then, the
    // Stop button takes its click, both sent as the window system sends them.
    connect(form1->progress(), &QProgressBar::valueChanged, form1, [&](int rocks) {
      if (clicked || rocks < 1) return;
      clicked = true;
      stopEnabled = stop->isEnabled();
      type(form1, "Text24", "9");
      nitDuringRun = child<QLineEdit>(form1, "Text24")->text();
      test::clickAt(stop);
    });
    type(form1, "Text24", "3000");
    test::clickAt(child<QAbstractButton>(form1, "Command1"));
    QVERIFY(clicked);
    QVERIFY(stopEnabled);
    QCOMPARE(nitDuringRun, "3000");
    QVERIFY(!stop->isEnabled());
    const int done = t.project.design.endModes.rocks;
    QVERIFY2(done >= 1 && done < 100, qPrintable(QString::number(done)));
    QVERIFY2(status(t).startsWith(QStringLiteral("Stopped after %1 of 3000 rocks: ").arg(done)), qPrintable(status(t)));
    QVERIFY(t.project.results.nsteps(done) > 0);  // the rocks that were done are kept
    QCOMPARE(int(t.project.results.nsteps(done + 1)), 0);
  }

  // An animated run in which every rock raises "Time Out Error": no box
  // opens, the messages go to the run window's list with their count and
  // first rocks, and Stop, clicked while the rocks fall, ends the run.
  void runMessagesGoToTheRunWindowAndStopEndsTheRun() {
    // With 40 steps every rock is still in the air at the step limit.
    Program t;
    openExample(t);
    menu(t, "mnuadvanced");
    type(t.window->window(Window::frmadvanced), "Text12", "40");
    gui::Form1* form1 = runWindow(t);
    auto* animate = child<QCheckBox>(form1, "Check1");
    QVERIFY(animate->isChecked());
    bool clicked = false;
    connect(form1->progress(), &QProgressBar::valueChanged, form1, [&](int rocks) {
      if (clicked || rocks < 20) return;
      clicked = true;
      test::clickAt(form1->stopButton());
    });
    type(form1, "Text24", "500");
    test::clickAt(child<QAbstractButton>(form1, "Command1"));
    QVERIFY(clicked);
    QVERIFY(t.messages.empty());
    const int done = t.project.design.endModes.rocks;
    QVERIFY2(done >= 20 && done < 500, qPrintable(QString::number(done)));
    QVERIFY2(status(t).startsWith(QStringLiteral("Stopped after %1 of 500 rocks: ").arg(done)), qPrintable(status(t)));
    QTreeWidget* list = form1->messageList();
    QVERIFY(list->isVisible());
    int listed = 0;
    for (int i = 0; i < list->topLevelItemCount(); ++i) listed += list->topLevelItem(i)->text(1).toInt();
    QCOMPARE(listed, done);
    QTreeWidgetItem* first = list->topLevelItem(0);
    QVERIFY2(first->text(2).startsWith(QStringLiteral("rocks 1, 2, 3, 4, 5 and ")), qPrintable(first->text(2)));
    QVERIFY(status(t).contains(QStringLiteral("\"Max Array Size\"")));
    QVERIFY(form1->grab().save(QStringLiteral(CRAGWEND_BINARY_DIR "/test-output/run-messages.png")));

    // Off, the list hides and the status line counts the messages; the
    // choice is the user's and outlives the program.
    QAction* show = t.window->design()->showRunMessagesAction();
    show->trigger();
    QVERIFY(!list->isVisible());
    drop(t, "4");
    QVERIFY(t.messages.empty());
    QVERIFY(!list->isVisible());
    QVERIFY2(status(t).contains(QStringLiteral("4 run messages (Options > Show run messages lists them).")),
             qPrintable(status(t)));
    {
      Program again;
      QVERIFY(!again.window->design()->showRunMessagesAction()->isChecked());
      again.window->design()->showRunMessagesAction()->trigger();
    }
    Program third;
    QVERIFY(third.window->design()->showRunMessagesAction()->isChecked());
  }

  // A watched run at one rock a second: Stop, clicked while the first rock
  // is shown, ends the run at once.
  void aSlowedRunStopsAndTheSpeedIsKept() {
    Program t;
    openExample(t);
    gui::Form1* form1 = runWindow(t);
    QComboBox* speed = form1->speedBox();
    QCOMPARE(speed->count(), AnimationPace::kChoiceCount);
    QCOMPARE(speed->currentText(), QStringLiteral("As fast as possible"));
    speed->setCurrentIndex(5);
    QCOMPARE(speed->currentText(), QStringLiteral("1 rock per second"));
    QVERIFY(child<QCheckBox>(form1, "Check1")->isChecked());
    bool clicked = false;
    connect(form1->progress(), &QProgressBar::valueChanged, form1, [&](int rocks) {
      if (clicked || rocks < 1) return;
      clicked = true;
      test::clickAt(form1->stopButton());
    });
    type(form1, "Text24", "5");
    test::clickAt(child<QAbstractButton>(form1, "Command1"));
    QVERIFY(clicked);
    QVERIFY2(status(t).startsWith(QStringLiteral("Stopped after 1 of 5 rocks: ")), qPrintable(status(t)));
  }

  void randomSeedRepeatsTheRunAndABadSeedIsRefused() {
    Program t;
    openExample(t);
    menu(t, "mnuadvanced");
    QWidget* advanced = t.window->window(Window::frmadvanced);
    type(advanced, "txtseed", "7");
    QVERIFY(advanced->grab().save(QStringLiteral(CRAGWEND_BINARY_DIR "/test-output/advanced-options.png")));
    drop(t, "3");
    const std::vector<std::int16_t> first{t.project.results.nsteps(1), t.project.results.nsteps(2),
                                          t.project.results.nsteps(3)};
    drop(t, "3");
    QCOMPARE((std::vector<std::int16_t>{t.project.results.nsteps(1), t.project.results.nsteps(2),
                                        t.project.results.nsteps(3)}),
             first);

    type(advanced, "txtseed", "seven");
    drop(t, "3");
    QCOMPARE(t.texts(), std::vector<std::string>{kBadSeedMessage});
    QVERIFY2(status(t).startsWith(QStringLiteral("The run did not start")), qPrintable(status(t)));
    QCOMPARE(t.project.results.nsteps(1), first[0]);  // the last results stay

    toolbar(t, New);  // the seed is a setting of the open project: a new one starts without
    QCOMPARE(t.project.record.text(field::frmadvanced::txtseed), std::string());
  }

  // The export dialog as the user meets it: trajectories.csv off until
  // ticked; the file then comes too. A report no browser shows is named.
  void exportAsksForTrajectoriesAndNamesAReportNoBrowserShows() {
    Program t;
    openExample(t);
    drop(t, "3");
    QTemporaryDir dir;
    gui::ExportChoice seen;
    bool ticked = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      auto* box = child<QCheckBox>(dialog, "chktrajectories");
      ticked = box->isChecked();
      type(dialog, "txtfolder", qPrintable(dir.path()));
      test::clickAt(box, QPoint(6, box->height() / 2));
      test::clickAt(child<QAbstractButton>(dialog, "cmdexport"));
    });
    seen = test::AnsweredDialogs().FileDialogs::exportChoice(t.window.get());
    QVERIFY(!ticked);
    QCOMPARE(seen.folder, dir.path());
    QVERIFY(seen.trajectories);

    t.exportDialogs.folder = dir.path();
    t.exportDialogs.trajectories = true;
    menu(t, "mnuexportresults");
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("trajectories.csv"))));

    t.messages.clear();
    QUrl opened;
    t.window->design()->setUrlOpener([&](const QUrl& u) {
      opened = u;
      return false;
    });
    menu(t, "mnuopenreport");
    QCOMPARE(opened, QUrl::fromLocalFile(dir.filePath(QStringLiteral("report.html"))));
    QCOMPARE(t.texts(), std::vector<std::string>{"No browser could be started to show the report. It is " +
                                                 dir.filePath(QStringLiteral("report.html")).toStdString() +
                                                 ": open it in a browser by hand."});
  }

  void exportBeforeAnyRunSaysThereIsNothing() {
    Program t;
    QTemporaryDir dir;
    t.exportDialogs.folder = dir.path();
    menu(t, "mnuexportresults");
    QCOMPARE(t.texts(), std::vector<std::string>{"There are no results to export: drop the rocks in the run window first."});
    QVERIFY(QDir(dir.path()).isEmpty());
  }
};

QTEST_MAIN(DesignWindows)
#include "test_design_windows.moc"
