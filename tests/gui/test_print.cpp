// SPDX-License-Identifier: GPL-3.0-or-later
// File > Print... of the plot window in front and Print the exported
// report..., into PDF files in place of a printer.
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include "gui/gui_fixture.h"
#include "gui/widget_actions.h"
#include "mainwindow/print_commands.h"
#include "run/windows/form1.h"

using namespace cragwend;

namespace {

// Drives the two print commands through a real main window and checks the PDF each one writes.
// Program replaces the file dialogs with ones that answer a preset folder, and the printer chooser
// with one that sends the output to the path in pdf and counts its calls in asked. The test
// therefore sets pdf before a print command and folder before the export. One project passes
// through the steps in order: a refusal, a plot, a refusal, an export, the report.
class ExportDialogs : public test::AnsweredDialogs {
 public:
  gui::ExportChoice exportChoice(QWidget*) override { return {folder, false}; }
  QString folder;
};

struct Program : test::ProgramUnderTest {
  Program() {
    window->setFileDialogs(&exportDialogs);
    window->printing()->setPrinterChooser([this](QPrinter& printer, QWidget*) {
      ++asked;
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      return true;
    });
  }
  ExportDialogs exportDialogs;
  QString pdf;
  int asked = 0;
};

// The size floor rejects a file that holds a header and little else. The && order matters: the
// five bytes are read only after the open has succeeded.
bool isPdf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) && f.size() > 1000 && f.read(5) == "%PDF-";
}

}  // namespace

class PrintTest : public QObject {
  Q_OBJECT

 private slots:
  void printsThePlotInFrontAndTheReport() {
    Program t;
    QTemporaryDir dir;
    t.exportDialogs.openName = test::example("nets-and-analysis.rox");
    t.window->openProject();
    t.messages.clear();

    // An editor in front has no picture to print.
    t.window->runCommand(ToolbarCommand::SlopeDetails);
    t.pdf = dir.filePath(QStringLiteral("slope.pdf"));
    test::child<QAction>(t.window.get(), "mnuprint")->trigger();
    // A count still at 0 shows that the refusal comes before a printer is asked for, not after.
    QCOMPARE(t.asked, 0);
    QCOMPARE(t.messages.size(), size_t(1));
    QVERIFY(t.messages[0].text.find("Bring a plot window to the front") == 0);
    t.messages.clear();
    test::click(t.window->window(Window::frmcoordinates), "Command2");

    t.window->runCommand(ToolbarCommand::Run);
    auto* form1 = qobject_cast<gui::Form1*>(t.window->window(Window::Form1));
    test::type(form1, "Text24", "3");
    auto* animate = test::child<QCheckBox>(form1, "Check1");
    if (animate->isChecked()) test::clickAt(animate, QPoint(4, animate->height() / 2));
    test::clickAt(test::child<QAbstractButton>(form1, "Command1"));
    t.pdf = dir.filePath(QStringLiteral("run.pdf"));
    QTest::keyClick(t.window->windowHandle(), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(t.asked, 1);
    QVERIFY(isPdf(t.pdf));
    QVERIFY(t.messages.empty());

    // The report only once an export has written one.
    t.pdf = dir.filePath(QStringLiteral("report.pdf"));
    test::child<QAction>(t.window.get(), "mnuprintreport")->trigger();
    QCOMPARE(t.texts(), std::vector<std::string>{"There is no report to print: File > Export results... writes it first."});
    t.messages.clear();
    t.exportDialogs.folder = dir.filePath(QStringLiteral("out"));
    QDir().mkpath(t.exportDialogs.folder);
    test::child<QAction>(t.window.get(), "mnuexportresults")->trigger();
    t.messages.clear();
    test::child<QAction>(t.window.get(), "mnuprintreport")->trigger();
    // Two report commands raised the count from 1 to 2, so the refused one never reached the
    // chooser.
    QCOMPARE(t.asked, 2);
    QVERIFY(isPdf(t.pdf));
    QVERIFY(t.messages.empty());
  }
};

QTEST_MAIN(PrintTest)
#include "test_print.moc"
