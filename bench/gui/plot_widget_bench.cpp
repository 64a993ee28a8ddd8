// SPDX-License-Identifier: GPL-3.0-or-later
// Painting cost of the plot widget: a zone of influence of half a million
// circles painted from scratch, an expose of it (a copy of the cached
// picture), and one frame of an animated run (new marks on a large
// drawing). Runs without a display.
#include <benchmark/benchmark.h>

#include "qt_bench_main.h"

#include <QApplication>
#include <QWindow>
#include <cmath>

#include "base/plot_surface.h"
#include "gui/plot_widget.h"
#include "shown_widget.h"

namespace {

using cragwend::PlotSurface;
using cragwend::gui::PlotWidget;
namespace colour = cragwend::colour;

// Circles of one radius along 500 paths of 1000 steps over a 200 m slope.
void fillZone(PlotSurface& s, int circles) {
  s.setScale(-10, 110, 220, -120);
  for (int i = 0; i < circles; ++i) {
    const float t = static_cast<float>(i % 1000) / 1000.0f;
    const float path = static_cast<float>(i / 1000) * 0.02f;
    s.circle(200 * t, 100 - 80 * t - path * 10, 0.5f, colour::grey);
  }
}

using cragwend::gui::bench::Shown;

void BM_FullRender500kCircles(benchmark::State& state) {
  PlotSurface s("zone");
  fillZone(s, 500000);
  Shown shown(s);
  int width = 1600;
  for (auto _ : state) {
    // A new size makes the cached picture useless: everything is painted again.
    width = width == 1600 ? 1601 : 1600;
    shown.widget.resize(width, 900);
    shown.widget.repaint();
  }
  state.counters["circles/s"] = benchmark::Counter(500000.0 * static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FullRender500kCircles)->Unit(benchmark::kMillisecond);

void BM_Expose500kCircles(benchmark::State& state) {
  PlotSurface s("zone");
  fillZone(s, 500000);
  Shown shown(s);
  for (auto _ : state) shown.widget.repaint();
}
BENCHMARK(BM_Expose500kCircles)->Unit(benchmark::kMillisecond);

// One frame of an animated run: so many new marks (the argument) painted onto
// a drawing of 200,000 circles; 10,000 is about what a frame of a 100-rock
// run of the disc brings.
void BM_AnimationFrame(benchmark::State& state) {
  PlotSurface s("run");
  fillZone(s, 200000);
  Shown shown(s);
  const int marks = static_cast<int>(state.range(0));
  float x = 0;
  for (auto _ : state) {
    for (int i = 0; i < marks; ++i, x += 0.01f) {
      if (x > 200) x = 0;
      s.circle(x, 50 + 10 * std::sin(x), 0.1f, colour::magenta);
    }
    shown.widget.refresh();
    shown.widget.repaint();
  }
  state.counters["marks/s"] = benchmark::Counter(double(marks) * static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AnimationFrame)->Arg(20)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return cragwend::gui::bench::runQtBenchmarks(argc, argv); }
