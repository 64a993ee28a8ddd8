// SPDX-License-Identifier: GPL-3.0-or-later
// The answers of a run do not move with the time step: the same rocks (the
// same per-rock random streams) of one small project, at the default step
// and at a quarter of it, give the same run-out and passage statistics
// within what 400 rocks can tell apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "files/project_files.h"
#include "model/project.h"
#include "results/rock_digest.h"
#include "run/open_project.h"
#include "run/parallel_run.h"
#include "support/project_fixture.h"

namespace cragwend {
namespace {

struct Statistics {
  double median = 0, p90 = 0;  // run-out, m
  double passing = 0;          // share of rocks past x = 150
};

double quantile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  const double h = (static_cast<double>(v.size()) - 1) * q;
  const auto lo = static_cast<size_t>(h);
  return lo + 1 < v.size() ? v[lo] + (h - lo) * (v[lo + 1] - v[lo]) : v[lo];
}

// The octagon example on its slope extended by a gentle apron to x = 300.
Statistics runAt(double dt) {
  namespace fc = field::frmcoordinates;
  OpenProject p;
  const Verdict v = openProject(p, std::string(CRAGWEND_SOURCE_DIR) + "/examples/octagon.rox");
  EXPECT_TRUE(v.done) << v.message.text;
  p.record.setText(fc::Text1, 10, "300");
  p.record.setText(fc::Text2, 10, "10");
  p.record.setText(fc::Text1, 11, "300");
  p.record.setText(fc::Text2, 11, "80");
  test::confirmAll(p);
  const int rocks = 400;
  p.record.setText(field::Form1::Text24, std::to_string(rocks));
  p.record.setChecked(field::Form1::Check1, 1, false);
  p.record.setText(field::frmadvanced::Text9, std::to_string(dt));
  p.record.setText(field::frmadvanced::Text12, std::to_string(static_cast<int>(60 / dt + 0.5)));
  EXPECT_EQ(dropRockParallel(p, 4, 7).status, RunOutcome::Status::Completed);
  std::vector<double> finals;
  int passing = 0;
  for (int k = 1; k <= rocks; ++k) {
    const double x = finalX(p.results, k);
    finals.push_back(x);
    passing += x > 150;
  }
  return {quantile(finals, 0.5), quantile(finals, 0.9), static_cast<double>(passing) / rocks};
}

TEST(TimestepConvergence, RunOutAndPassagesDoNotMoveWithTheStep) {
  const Statistics coarse = runAt(0.01), fine = runAt(0.0025);
  // 400 rocks tell a median to about 2 % and a share of 0.45 to about 0.03.
  EXPECT_NEAR(coarse.median, fine.median, 0.03 * fine.median);
  EXPECT_NEAR(coarse.p90, fine.p90, 0.05 * fine.p90);
  EXPECT_NEAR(coarse.passing, fine.passing, 0.06);
}

}  // namespace
}  // namespace cragwend
