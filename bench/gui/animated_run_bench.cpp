// Time of a run of 100 rocks dropped through the run window, animated and
// not, offscreen: animation must cost little more than the plain run, since
// marks are painted incrementally and the screen refreshed at display rate.
#include <benchmark/benchmark.h>

#include "qt_bench_main.h"

#include <QApplication>
#include <QPushButton>

#include "files/project_files.h"
#include "gui/child_window.h"
#include "gui/qt_host.h"
#include "mainwindow/main_window.h"
#include "run/open_project.h"
#include "run/toolbar_table.h"

namespace {

using namespace cragwend;
using namespace cragwend::gui;

void dropHundredRocks(benchmark::State& state, bool animate) {
  for (auto _ : state) {
    state.PauseTiming();
    QtHost host;
    host.setMessageSink([](const Message&) {});
    OpenProject p(&host);
    MainWindow window(p, host);
    window.resize(1280, 800);
    window.show();
    openProject(p, CRAGWEND_SOURCE_DIR "/examples/disc.rox");
    p.record.setText(field::Form1::Text24, "100");
    p.record.setChecked(field::Form1::Check1, 1, animate);
    window.runCommand(ToolbarCommand::Run);
    auto* drop = window.window(Window::Form1)->findChild<QPushButton*>(QStringLiteral("Command1"));
    QApplication::processEvents();
    state.ResumeTiming();
    drop->click();
    QApplication::processEvents();
  }
}

void BM_RunWindowPlain(benchmark::State& s) { dropHundredRocks(s, false); }
void BM_RunWindowAnimated(benchmark::State& s) { dropHundredRocks(s, true); }
BENCHMARK(BM_RunWindowPlain)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RunWindowAnimated)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return cragwend::gui::bench::runQtBenchmarks(argc, argv); }
