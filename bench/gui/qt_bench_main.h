// SPDX-License-Identifier: GPL-3.0-or-later
// The main of a painting benchmark: a QApplication (offscreen unless a
// platform is set), then every registered benchmark.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>

namespace cragwend::gui::bench {

inline int runQtBenchmarks(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace cragwend::gui::bench
