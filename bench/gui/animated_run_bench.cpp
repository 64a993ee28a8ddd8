// SPDX-License-Identifier: GPL-3.0-or-later
// Time of a run of 100 rocks dropped through the run window, animated and
// not, offscreen, for the disc and for the project with nets and analysis
// points: animation must cost little more than the plain run, since marks
// are painted incrementally, small ones from stamps, and the screen
// refreshed at display rate. The animated runs also report how many frames
// the run plot painted and how many marks each painted on average.
#include <benchmark/benchmark.h>

#include "qt_bench_main.h"

#include <QApplication>
#include <QEvent>
#include <QPushButton>

#include "files/project_files.h"
#include "gui/child_window.h"
#include "gui/plot_widget.h"
#include "gui/qt_host.h"
#include "mainwindow/main_window.h"
#include "run/open_project.h"
#include "run/toolbar_table.h"

namespace {

using namespace cragwend;
using namespace cragwend::gui;

constexpr const char* kProjects[] = {"disc.rox", "nets-and-analysis.rox"};

// Counts the paint events of one widget.
struct PaintCounter : QObject {
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
  std::uint64_t paints = 0;
};

void dropHundredRocks(benchmark::State& state, bool animate) {
  const std::string name = kProjects[state.range(0)];
  std::uint64_t frames = 0, marks = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QtHost host;
    host.setMessageSink([](const Message&) {});
    OpenProject p(&host);
    MainWindow window(p, host);
    window.resize(1280, 800);
    window.show();
    openProject(p, CRAGWEND_SOURCE_DIR "/examples/" + name);
    p.record.setText(field::Form1::Text24, "100");
    p.record.setChecked(field::Form1::Check1, 1, animate);
    window.runCommand(ToolbarCommand::Run);
    QWidget* form1 = window.window(Window::Form1);
    auto* drop = form1->findChild<QPushButton*>(QStringLiteral("Command1"));
    auto* plot = form1->findChild<PlotWidget*>(QStringLiteral("Picture1"));
    PaintCounter counter;
    QApplication::processEvents();
    const std::uint64_t opsBefore = plot ? plot->opsRendered() : 0;
    if (plot) plot->installEventFilter(&counter);
    state.ResumeTiming();
    drop->click();
    QApplication::processEvents();
    state.PauseTiming();
    frames += counter.paints;
    if (plot) marks += plot->opsRendered() - opsBefore;
    state.ResumeTiming();
  }
  state.SetLabel(name);
  if (animate && frames > 0) {
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["ops/frame"] = static_cast<double>(marks) / static_cast<double>(frames);
  }
}

void BM_RunWindowPlain(benchmark::State& s) { dropHundredRocks(s, false); }
void BM_RunWindowAnimated(benchmark::State& s) { dropHundredRocks(s, true); }
BENCHMARK(BM_RunWindowPlain)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_RunWindowAnimated)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) { return cragwend::gui::bench::runQtBenchmarks(argc, argv); }
