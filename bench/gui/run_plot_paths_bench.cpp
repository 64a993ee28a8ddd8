// SPDX-License-Identifier: GPL-3.0-or-later
// Painting cost of the run plot's rock paths: 2,000 paths of 1,500 steps
// (three million lines) painted from scratch, once as one polyline per path
// and once as a line operation per step, the way paths were drawn before
// they had an operation of their own. Runs without a display.
#include <benchmark/benchmark.h>

#include "qt_bench_main.h"

#include <QApplication>
#include <QWindow>
#include <vector>

#include "base/plot_surface.h"
#include "gui/plot_widget.h"
#include "shown_widget.h"

namespace {

using cragwend::PlotSurface;
using cragwend::gui::PlotWidget;
namespace colour = cragwend::colour;

constexpr int kPaths = 2000, kSteps = 1500;

// Path k bounces down a 200 m slope: hops of 100 steps with a little drift
// from path to path.
void pathOf(int k, std::vector<float>& x, std::vector<float>& y) {
  x.resize(kSteps);
  y.resize(kSteps);
  for (int s = 0; s < kSteps; ++s) {
    const float t = static_cast<float>(s) / kSteps, hop = static_cast<float>(s % 100) / 100.0f;
    x[static_cast<size_t>(s)] = 200 * t + 0.002f * static_cast<float>(k);
    y[static_cast<size_t>(s)] = 100 - 80 * t + 4 * hop * (1 - hop) + 0.001f * static_cast<float>(k);
  }
}

void drawPaths(PlotSurface& s, bool asPolylines) {
  s.setScale(-10, 110, 220, -120);
  std::vector<float> x, y;
  for (int k = 0; k < kPaths; ++k) {
    pathOf(k, x, y);
    if (asPolylines) {
      s.polyline(x.data(), y.data(), x.size(), colour::midBlue);
      continue;
    }
    for (size_t i = 1; i < x.size(); ++i) s.line(x[i - 1], y[i - 1], x[i], y[i], colour::midBlue);
  }
}

using cragwend::gui::bench::Shown;

void BM_FullRenderPaths(benchmark::State& state) {
  PlotSurface s("run");
  drawPaths(s, state.range(0) == 1);
  Shown shown(s);
  int width = 1600;
  for (auto _ : state) {
    // A new size makes the cached picture useless: everything is painted again.
    width = width == 1600 ? 1601 : 1600;
    shown.widget.resize(width, 900);
    shown.widget.repaint();
  }
  state.SetLabel(state.range(0) == 1 ? "polyline per path" : "line per step");
  state.counters["lines/s"] = benchmark::Counter(double(kPaths) * (kSteps - 1) * static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FullRenderPaths)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return cragwend::gui::bench::runQtBenchmarks(argc, argv); }
