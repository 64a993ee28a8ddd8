// SPDX-License-Identifier: GPL-3.0-or-later
// A surveyed profile into the slope editor: simplification to 50 points with
// the largest vertical difference it reports, the shift into the editor's
// range, the refusals, and the rows written as typed and left unconfirmed.
#include <gtest/gtest.h>

#include <cmath>

#include "base/number_text.h"
#include "editors/profile_import_editor.h"
#include "editors/slope_editor.h"
#include "support/project_fixture.h"

namespace cragwend {
namespace {

namespace fc = field::frmcoordinates;

std::vector<SurveyPoint> points(std::initializer_list<std::pair<double, double>> xy) {
  std::vector<SurveyPoint> out;
  for (const auto& [x, y] : xy) out.push_back({x, y, static_cast<int>(out.size()) + 1});
  return out;
}

// The simplified profile's y at x (x strictly rising in these tests).
double yAt(const std::vector<SurveyPoint>& kept, double x) {
  for (std::size_t i = 1; i < kept.size(); ++i)
    if (x <= kept[i].x) return kept[i - 1].y + (x - kept[i - 1].x) / (kept[i].x - kept[i - 1].x) * (kept[i].y - kept[i - 1].y);
  return kept.back().y;
}

// A 400 m survey read every metre: a cliff, a bench, a gully and a spike of
// a single reading 6 m high, with a small roughness everywhere.
std::vector<SurveyPoint> survey() {
  std::vector<SurveyPoint> s;
  for (int i = 0; i <= 400; ++i) {
    const double x = i;
    double y = x < 60 ? 300 - 2.5 * x : x < 120 ? 150 - 0.2 * (x - 60) : x < 200 ? 138 - 0.8 * (x - 120) : 74 - 0.1 * (x - 200);
    if (x > 250 && x < 280) y -= 0.3 * (15 - std::abs(x - 265));  // the gully
    if (i == 333) y += 6;                                            // the spike
    y += 0.05 * std::sin(1.7 * x);                                   // roughness
    s.push_back({x, y, i + 2});
  }
  return s;
}

TEST(ProfileSimplification, KeepsTheShapeAndReportsItsLargestDifference) {
  const std::vector<SurveyPoint> s = survey();
  const SimplifiedProfile simple = simplifyProfile(s);
  ASSERT_EQ(simple.points.size(), 50u);
  EXPECT_EQ(simple.points.front().place, s.front().place);
  EXPECT_EQ(simple.points.back().place, s.back().place);
  for (std::size_t i = 1; i < simple.points.size(); ++i) EXPECT_GT(simple.points[i].x, simple.points[i - 1].x);
  // The corners and the spike are kept.
  for (int x : {60, 120, 200, 265, 333}) {
    bool kept = false;
    for (const SurveyPoint& p : simple.points) kept = kept || p.x == x;
    EXPECT_TRUE(kept) << "x = " << x;
  }
  // The reported difference is the largest vertical distance of any survey
  // point from the simplified profile, and only the roughness is left.
  double largest = 0;
  for (const SurveyPoint& p : s) largest = std::max(largest, std::abs(p.y - yAt(simple.points, p.x)));
  EXPECT_NEAR(simple.largestDifference, largest, 1e-9);
  EXPECT_LT(largest, 0.2);
  EXPECT_GT(largest, 0);
}

TEST(ProfileSimplification, LeavesAShortProfileAndStopsWhenNothingIsLeftToKeep) {
  const std::vector<SurveyPoint> few = points({{1, 5}, {2, 4}, {3, 9}});
  const SimplifiedProfile same = simplifyProfile(few);
  EXPECT_EQ(same.points.size(), 3u);
  EXPECT_EQ(same.largestDifference, 0);
  // 100 readings on two straight lines and a vertical step: the corners are
  // all it takes.
  std::vector<SurveyPoint> lines;
  for (int i = 0; i < 50; ++i) lines.push_back({double(i), 100 - double(i), i + 1});
  for (int i = 0; i < 50; ++i) lines.push_back({49, 40 - double(i), 51 + i});
  const SimplifiedProfile corners = simplifyProfile(lines);
  ASSERT_EQ(corners.points.size(), 3u);
  EXPECT_EQ(corners.points[1].place, 50);
  EXPECT_EQ(corners.largestDifference, 0);
}

TEST(ProfileShift, BringsEachAxisIntoTheEditorsRange) {
  struct Case {
    std::vector<SurveyPoint> pts;
    double xoffset, yoffset;
  };
  const Case cases[] = {
      {points({{10, 80}, {160, 15}}), 0, 0},                   // inside: left alone
      {points({{0, 80}, {160, 15}}), 10, 0},                   // chainage from 0
      {points({{-3.5, 80}, {20, 15}}), 14, 0},                 // whole metres: the smallest x becomes 10.5
      {points({{5, 0.5}, {20, -12}}), 0, 22},                  // a y below 0
      {points({{512345.2, 1200}, {512400, 1100}}), -512335, 0},  // map eastings
      {points({{10, 99999.5}, {20, 100000}}), 0, -99989},      // at the limit
      {points({{10, 1e-50}, {20, 5}}), 0, 10},                 // 0 once a single
  };
  for (const Case& c : cases) {
    double dx = -1, dy = -1;
    std::string error;
    ASSERT_TRUE(slopeRangeOffset(c.pts, dx, dy, error)) << error;
    EXPECT_EQ(dx, c.xoffset) << c.pts[0].x;
    EXPECT_EQ(dy, c.yoffset) << c.pts[0].y;
    for (const SurveyPoint& p : c.pts) {
      EXPECT_GT(p.x + dx, 0);
      EXPECT_LT(p.x + dx, kSlopeCoordinateLimit);
      EXPECT_GT(p.y + dy, 0);
      EXPECT_LT(p.y + dy, kSlopeCoordinateLimit);
    }
  }
  double dx = 0, dy = 0;
  std::string error;
  EXPECT_FALSE(slopeRangeOffset(points({{0, 10}, {120000, 20}}), dx, dy, error));
  EXPECT_EQ(error, "the profile spans 120000 m in x; the slope editor takes co-ordinates from 0 to 100000 m");
}

TEST(ProfileImportPreparation, RefusesWhatTheSlopeCannotTake) {
  struct Case {
    SurveyProfile profile;
    const char* message;
  };
  const Case cases[] = {
      {{{}, "line", ""}, "the file holds no profile points"},
      {{{{10, 80, 3}}, "line", ""}, "line 3 holds the only point; a profile needs at least two"},
      {{{{10, 80, 2}, {20, 70, 3}, {15, 60, 5}}, "line", ""},
       "line 5: x goes back from 20 to 15; the profile's x must rise (or stay) from point to point"},
      {{{{10, 80, 1}, {9.5, 70, 2}}, "vertex", ""},
       "vertex 2: x goes back from 10 to 9.5; the profile's x must rise (or stay) from point to point"},
  };
  for (const Case& c : cases) {
    ProfileImport im;
    std::string error;
    EXPECT_FALSE(prepareProfileImport(c.profile, im, error));
    EXPECT_EQ(error, c.message);
  }
}

TEST(ProfileImportPreparation, ShowsTheOffsetAndTheDifferenceItKeeps) {
  SurveyProfile profile{survey(), "line", "ridge.csv"};
  for (SurveyPoint& p : profile.points) p.y += 1000;  // elevations above the sea; in range, left alone
  ProfileImport im;
  std::string error;
  ASSERT_TRUE(prepareProfileImport(profile, im, error)) << error;
  EXPECT_EQ(im.surveyPoints, 401);
  EXPECT_EQ(im.points.size(), 50u);
  EXPECT_EQ(im.xoffset, 10);
  EXPECT_EQ(im.yoffset, 0);
  EXPECT_EQ(im.points.front().x, 10);
  EXPECT_EQ(im.largestDifference, simplifyProfile(profile.points).largestDifference);
  const std::string millimetres = generalText(std::round(im.largestDifference * 1000) / 1000);
  EXPECT_EQ(profileImportSummary(im), "Points: 401 in the file, 50 kept\n"
                                      "Offset: x +10 m, y 0 m (added to the survey's co-ordinates)\n"
                                      "Largest vertical difference: " + millimetres + " m\n");
  EXPECT_EQ(im.note, "Imported from ridge.csv, shifted by x +10 m, y 0 m");
}

TEST(ProfileImportApplication, FillsTheRowsAsTypedAndLeavesTheSlopeUnconfirmed) {
  OpenProject p;
  test::confirmAll(p);
  ProfileImport im;
  im.points = points({{10, 1250.5}, {22.5, 1244}, {40, 1230.25}});
  im.note = "Imported from profile.dxf, shifted by x +10 m, y 0 m";
  applyProfileImport(p, im);

  EXPECT_EQ(p.record.text(fc::Text1, 1), "10");
  EXPECT_EQ(p.record.text(fc::Text2, 1), "1250.5");
  EXPECT_EQ(p.record.text(fc::Text1, 3), "40");
  EXPECT_EQ(p.record.text(fc::Text2, 3), "1230.25");
  for (int i = 4; i <= 50; ++i) {
    EXPECT_EQ(p.record.text(fc::Text1, i), "") << i;
    EXPECT_EQ(p.record.text(fc::Text2, i), "") << i;
  }
  // The preview redrew from the typed rows; the slope and what depends on it
  // wait for OK, as after the toolbar's "Slope Details".
  EXPECT_EQ(p.run.slope.nslopepoints, 3);
  EXPECT_EQ(p.views.frmcoordinates.lblxmax, "40");
  EXPECT_EQ(p.views.frmcoordinates.lblorigin, "10,1230.25");
  // Both coefficient groups too: their rows were filled from the old regions.
  for (int i : {1, 2, 3, 5, 6, 7}) EXPECT_EQ(p.datastatus(i), kRecheck) << i;
  EXPECT_EQ(p.datastatus(4), kConfirmed);
  EXPECT_EQ(p.views.frmcoordinates.importNote,
            im.note + ". The 2 regions take the coefficients of the region of the present slope each lies on (or "
                      "the nearest one); confirm \"Coefficients of Restitution\" and \"Rolling + Friction "
                      "Coefficients\" again.");

  ASSERT_TRUE(okSlope(p).done);
  EXPECT_EQ(p.run.slope.nsegments, 2);
  EXPECT_EQ(p.run.slope.yslopemax, 1250.5f);
}

// A survey of more points than the slope had regions: each new region takes
// every coefficient of the old region it lies on, a region past the old
// slope's end the nearest one, so no region of the run reads 0.
TEST(ProfileImportApplication, NewRegionsTakeTheCoefficientsOfTheRegionTheyLieOn) {
  namespace f1 = field::frmcoefficients;
  namespace f2 = field::frmcoefficients2;
  OpenProject p;
  const double oldSlope[][2] = {{10, 80}, {50, 40}, {100, 30}};
  for (int i = 1; i <= 50; ++i) {
    p.record.setText(fc::Text1, i, i <= 3 ? generalText(oldSlope[i - 1][0]) : "");
    p.record.setText(fc::Text2, i, i <= 3 ? generalText(oldSlope[i - 1][1]) : "");
  }
  const char* const en[] = {".7", ".3"};
  const char* const mu[] = {".6", ".2"};
  for (int r = 1; r <= 50; ++r) {
    p.record.setText(f1::Text1, r, r <= 2 ? en[r - 1] : "");
    p.record.setText(f2::Text3, r, r <= 2 ? mu[r - 1] : "");
    p.record.setText(f2::Text2, r, r <= 2 ? "10" : "");
  }
  ProfileImport im;
  im.points = points({{10, 80}, {30, 60}, {50, 40}, {75, 35}, {100, 30}, {120, 29}});
  EXPECT_EQ(importedRegionSources(p, im), (std::vector<int>{1, 1, 2, 2, 2}));
  applyProfileImport(p, im);
  const char* const wantEn[] = {".7", ".7", ".3", ".3", ".3"};
  const char* const wantMu[] = {".6", ".6", ".2", ".2", ".2"};
  for (int r = 1; r <= 5; ++r) {
    EXPECT_EQ(p.record.text(f1::Text1, r), wantEn[r - 1]) << r;
    EXPECT_EQ(p.record.text(f2::Text3, r), wantMu[r - 1]) << r;
    EXPECT_EQ(p.record.text(f2::Text2, r), "10") << r;
  }
  EXPECT_EQ(p.record.text(f1::Text1, 6), "");  // beyond the new regions: as it was
  EXPECT_EQ(p.datastatus(2), kRecheck);
  EXPECT_EQ(p.datastatus(7), kRecheck);

  // No slope yet: a region takes its own row, or the last one above it with values.
  OpenProject fresh;
  for (int i = 1; i <= 50; ++i) fresh.record.setText(fc::Text1, i, "");
  EXPECT_EQ(importedRegionSources(fresh, im), (std::vector<int>{1, 2, 3, 4, 5}));
  for (FieldId f : {f1::Text1, f1::Text2, f1::Text4, f1::Text5, f2::Text1, f2::Text2, f2::Text3, f2::Text4, f2::text6})
    for (int r = 3; r <= 50; ++r) fresh.record.setText(f, r, "");
  EXPECT_EQ(importedRegionSources(fresh, im), (std::vector<int>{1, 2, 2, 2, 2}));
}

}  // namespace
}  // namespace cragwend
