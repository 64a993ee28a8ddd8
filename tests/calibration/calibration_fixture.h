// SPDX-License-Identifier: GPL-3.0-or-later
// What the calibration tests share: the default project with its regions
// named, observations drawn from a run of it with coefficients the test
// knows, and a calibration set up from texts.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/number_text.h"
#include "calibration/calibration.h"
#include "model/project.h"
#include "run/parallel_run.h"
#include "support/project_fixture.h"

namespace cragwend::test {

namespace fc = field::frmcoefficients;
namespace fc2 = field::frmcoefficients2;

// The default project confirmed with a disc of 0.5 m; regions 1 to 10 (the
// walls and the slope the rocks run down) are "slope", region 11 (the
// ceiling from (160, 80) back to (10, 80), above the start) is "top",
// which no rock reaches.
inline std::unique_ptr<OpenProject> namedSite() {
  auto p = std::make_unique<OpenProject>();
  confirmAll(*p);
  for (int i = 1; i <= 11; ++i) p->record.setText(fc::txtmaterial, i, i == 11 ? "top" : "slope");
  return p;
}

// Sets field f of regions from..to.
inline void setRegions(Project& p, FieldId f, int from, int to, const std::string& text) {
  for (int i = from; i <= to; ++i) p.record.setText(f, i, text);
}

// OBS.csv of the stop positions of a run of p with rocks rocks and seed;
// rows from holdFrom on (1-based) are held out.
inline std::string stopsCsv(Project& p, int rocks, std::uint64_t seed, int holdFrom = 0) {
  p.record.setText(field::Form1::Text24, std::to_string(rocks));
  p.record.setChecked(field::Form1::Check1, 1, false);
  const RunOutcome o = dropRockParallel(p, 4, seed);
  EXPECT_EQ(o.status, RunOutcome::Status::Completed);
  std::string csv = "x_stop_m,holdout\n";
  for (int k = 1; k <= o.rocksDone; ++k)
    csv += generalText(p.results.digest(k).xfinal) + "," + (holdFrom > 0 && k >= holdFrom ? "1" : "0") + "\n";
  return csv;
}

struct Setup {
  std::vector<CalibrationInput> inputs;
  std::string observed, space;
  CalibrationSettings settings;
};

// Reads the texts and prepares the calibration; the test fails on a refusal.
inline void prepare(Calibration& c, Setup s) {
  Observations obs;
  ASSERT_EQ(readObservations(s.observed, obs), "");
  SearchSpace space;
  ASSERT_EQ(readSearchSpace(s.space, space), "");
  std::string error;
  ASSERT_TRUE(c.prepare(std::move(s.inputs), std::move(obs), std::move(space), s.settings, nullptr, error)) << error;
}

inline CalibrationSettings settings(int rocks, int budget, std::uint64_t seed = 5, int threads = 4) {
  CalibrationSettings s;
  s.rocks = rocks;
  s.budget = budget;
  s.seed = seed;
  s.threads = threads;
  return s;
}

}  // namespace cragwend::test
