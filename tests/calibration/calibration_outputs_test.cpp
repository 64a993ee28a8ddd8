// SPDX-License-Identifier: GPL-3.0-or-later
// The files of a calibration read back as what they say: one runs.csv row
// per candidate whose columns agree with the candidate, ranges.csv and
// calibration.json with the best run, a report page that shows the ranges
// and the picture, a picture a viewer renders; and the best set kept as a
// material with its provenance.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "calibration/calibrated_material.h"
#include "calibration/calibration_fixture.h"
#include "calibration/calibration_outputs.h"
#include "materials/material_library.h"
#include "support/file_contents.h"
#include "support/shell_run.h"

namespace cragwend {
namespace {

// Splits plain comma-separated text with no handling of quotes, so a quoted field holding a comma
// would come out as two. The header is row 0, and an empty line gives a row with no fields.
std::vector<std::vector<std::string>> csvRows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> fields;
    std::istringstream l(line);
    for (std::string f; std::getline(l, f, ',');) fields.push_back(f);
    // getline yields nothing after a final comma, so a last empty column has to be added by hand.
    // The line "1,," gives "1" and "" from the loop and a third, empty field from here; without it
    // the row sizes would not match the header's.
    if (!line.empty() && line.back() == ',') fields.emplace_back();
    rows.push_back(fields);
  }
  return rows;
}

// One calibration serves the whole suite, because it drops 40 candidates of 80 rocks each. It is
// made once before the first test and kept in static members, so a test that changed it would
// change what the later tests see.
class CalibrationOutputs : public test::ScratchFolderTest {
 protected:
  CalibrationOutputs() : ScratchFolderTest("cragwend-calibration-outputs") {}
  static void SetUpTestSuite() {
    auto truth = test::namedSite();
    // The truth differs from the calibrated project only in the rolling resistance of the slope,
    // and 0.35 lies inside the searched range of 0.1 to 0.7.
    test::setRegions(*truth, field::frmcoefficients2::Text1, 1, 10, "0.35");
    test::Setup s;
    s.inputs.push_back({"site.rox", test::namedSite()});
    // 60 rocks with rows from 51 on held out leave 50 stops to fit and 10 to compare, the counts
    // the tests below expect in the record and the picture.
    s.observed = test::stopsCsv(*truth, 60, 31, 51);
    s.space = R"({"parameters": [{"material": "slope", "coefficient": "rolling", "min": 0.1, "max": 0.7},
                                 {"material": "slope", "coefficient": "et", "min": 0.3, "max": 0.9}]})";
    // Two parameters take 22 of the 40 runs for their scans, 11 each, which leaves 18 for the
    // samples.
    s.settings = test::settings(80, 40);
    calibration = new Calibration;
    test::prepare(*calibration, std::move(s));
    std::string error;
    // The result is stored before the error is checked, so that the teardown frees it even when
    // the check fails.
    result = new CalibrationResult(calibration->run({}, error));
    ASSERT_EQ(error, "");
  }
  static void TearDownTestSuite() {
    delete result;
    delete calibration;
  }
  static Calibration* calibration;
  static CalibrationResult* result;
};

Calibration* CalibrationOutputs::calibration = nullptr;
CalibrationResult* CalibrationOutputs::result = nullptr;

// Row i of the file belongs to candidate i - 1, as row 0 is the header. The parameters stand
// between the shape and the distance, in the order of the search space, so row[3] is values[0].
TEST_F(CalibrationOutputs, RunsHoldOneRowPerCandidateAsItRan) {
  const auto rows = csvRows(runsCsv(*calibration, *result));
  ASSERT_EQ(rows.size(), result->candidates.size() + 1);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"run", "stage", "shape", "slope.rolling", "slope.et", "ks_d", "accepted",
                                               "p50_m", "p95_m", "holdout_ks_d", "loss"}));
  // The critical value of the first candidate serves for the others too: they are compared with
  // the same 50 fitted stops and drop the same number of rocks.
  const double critical = result->candidates[0].profiles[0].stops.critical;
  for (size_t i = 1; i < rows.size(); ++i) {
    const Candidate& k = result->candidates[i - 1];
    const auto& row = rows[i];
    ASSERT_EQ(row.size(), rows[0].size());
    EXPECT_EQ(row[0], std::to_string(k.run));
    EXPECT_EQ(row[2], "project");
    EXPECT_EQ(fieldValue(row[3]), k.values[0]);  // the value the fields were given
    EXPECT_EQ(row[6], k.accepted ? "1" : "0");
    if (k.accepted) {
      // The file rounds D, so a value just under the limit may be printed just over it; the small
      // allowance keeps such a row from failing.
      EXPECT_LT(std::stod(row[5]), critical + 5e-4);  // D to four figures
    }
    EXPECT_LE(std::stod(row[7]), std::stod(row[8]));  // p50 before p95
    EXPECT_FALSE(row[9].empty());                      // the held-out rows' distance
  }
  // The samples of the space run first and the scans of the single parameters last, so the first
  // and last rows show both stages.
  EXPECT_EQ(rows[1][1], "space");
  EXPECT_EQ(rows.back()[1], "scan");
}

// Checks the two summaries against the candidate the result calls best: the header and one row per
// parameter in ranges.csv, and the same run and values in the JSON record.
TEST_F(CalibrationOutputs, RangesAndTheRecordNameTheBestRun) {
  const auto ranges = csvRows(rangesCsv(*calibration, *result));
  ASSERT_EQ(ranges.size(), 3u);
  EXPECT_EQ(ranges[0], (std::vector<std::string>{"parameter", "best", "min_accepted", "max_accepted", "identified",
                                                 "range_min", "range_max", "scan_span"}));
  EXPECT_EQ(ranges[1][0], "slope.rolling");
  // Columns 5 and 6 repeat the range that was searched, not the accepted one, and keep the numbers
  // as short as they were given.
  EXPECT_EQ(ranges[1][5], "0.1");
  EXPECT_EQ(ranges[1][6], "0.7");
  const Candidate& best = *result->bestCandidate();
  EXPECT_EQ(fieldValue(ranges[1][1]), best.values[0]);

  const auto j = nlohmann::json::parse(calibrationJson(*calibration, *result));
  EXPECT_EQ(j["format"], "cragwend calibration");
  EXPECT_EQ(j["seed"], 5);
  EXPECT_EQ(j["budget"], 40);
  EXPECT_EQ(j["runs_done"], result->candidates.size());
  EXPECT_EQ(j["rocks_per_candidate"], 80);
  EXPECT_EQ(j["best"]["run"], best.run);
  EXPECT_EQ(j["best"]["values"]["slope.et"], best.values[1]);
  EXPECT_EQ(j["profiles"][0]["stops_fitted"], 50);
  EXPECT_EQ(j["profiles"][0]["stops_held_out"], 10);
  // Regions 1 to 10 carry the name "slope" in namedSite; region 11 is "top" and must not be
  // listed.
  EXPECT_EQ(j["profiles"][0]["regions"]["slope.rolling"], nlohmann::json::array({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(j["observations"].size(), 60u);
  EXPECT_EQ(j["parameters"][1]["coefficient"], "et");
  // A thread count in the record would make the files differ between machines, although the
  // results do not depend on it.
  EXPECT_EQ(j.find("threads"), j.end());  // nothing of the machine
}

TEST_F(CalibrationOutputs, TheReportShowsTheRangesAndAPictureViewersRender) {
  std::string error;
  ASSERT_TRUE(writeCalibrationFiles(dir_.string(), *calibration, *result, error)) << error;
  const std::string html = test::contents(dir_ / "report.html");
  EXPECT_NE(html.find("<h2>Calibration</h2>"), std::string::npos);
  EXPECT_NE(html.find("<td>slope.rolling</td>"), std::string::npos);
  EXPECT_NE(html.find("<img src=\"cdf.svg\""), std::string::npos);
  const std::string svg = test::contents(dir_ / "cdf.svg");
  EXPECT_NE(svg.find("observed (50 blocks)"), std::string::npos);
  EXPECT_NE(svg.find("held out (10 blocks)"), std::string::npos);
  // The text of the report and the picture is checked before this point, so those checks count
  // even where the converter is missing and the rest is skipped.
  if (std::system("command -v rsvg-convert >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "rsvg-convert is not installed (Debian librsvg2-bin, listed in cragwend.sh)";
  const auto o = shell("rsvg-convert -o " + test::shellQuoted(path("cdf.png")) + " " + test::shellQuoted(path("cdf.svg")));
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_GT(std::filesystem::file_size(dir_ / "cdf.png"), 1000u);
}

// A material can only be made from an accepted best candidate. When none was accepted, the refusal
// itself is checked and the rest is skipped.
TEST_F(CalibrationOutputs, TheBestSetIsKeptAsAMaterialWithItsProvenance) {
  Material m;
  std::string error;
  if (!result->bestCandidate()->accepted) {
    EXPECT_FALSE(calibratedMaterial(*calibration, *result, "slope 2026", "2026-05-04", m, error));
    GTEST_SKIP() << "no candidate was accepted";
  }
  ASSERT_TRUE(calibratedMaterial(*calibration, *result, "slope 2026", "2026-05-04", m, error)) << error;
  const Candidate& best = *result->bestCandidate();
  EXPECT_EQ(m.name, "slope 2026");
  EXPECT_EQ(*m.value(Coefficient::rolling), best.values[0]);
  EXPECT_EQ(*m.value(Coefficient::et), best.values[1]);
  EXPECT_EQ(*m.value(Coefficient::en), 0.7);  // region 1's own, not varied
  EXPECT_EQ(*m.value(Coefficient::ledge), 10);
  const ParameterRange& g = result->ranges[0];
  // With a single accepted value the minimum equals the maximum and there is no range to compare.
  // Both hold a value here, since the best candidate was accepted.
  if (*g.minAccepted < *g.maxAccepted) {
    EXPECT_EQ(m.range(Coefficient::rolling)->min, *g.minAccepted);
    EXPECT_EQ(m.range(Coefficient::rolling)->max, *g.maxAccepted);
  }
  EXPECT_FALSE(m.range(Coefficient::mu));
  EXPECT_EQ(m.source.site, "site.rox");
  // The provenance counts the held-out blocks as well: 50 fitted and 10 held out.
  EXPECT_EQ(m.source.blocks, 60);
  EXPECT_EQ(m.source.date, "2026-05-04");
  EXPECT_NE(m.source.fit.find("run " + std::to_string(best.run)), std::string::npos);

  // Saved beside the others; a second entry of the name is refused and the
  // file keeps the first.
  MaterialLibraries libs;
  const std::string file = path("data/cragwend/materials.json");
  ASSERT_TRUE(saveCalibratedMaterial(m, file, libs, error)) << error;
  EXPECT_FALSE(saveCalibratedMaterial(m, file, libs, error));
  EXPECT_EQ(error, "there is a material \"slope 2026\" already; choose another name");
  MaterialLibrary back;
  ASSERT_TRUE(loadMaterialLibrary(file, false, back, error)) << error;
  // One entry shows that the refused second save did not add a duplicate, and the comparison below
  // that the material survives the way through the file unchanged.
  ASSERT_EQ(back.materials.size(), 1u);
  EXPECT_EQ(back.materials[0], m);
}

// The calibration itself may vary two materials at once; only keeping its result as one material
// is refused.
TEST(CalibratedMaterial, IsOneSurface) {
  auto truth = test::namedSite();
  test::Setup s;
  s.inputs.push_back({"site.rox", test::namedSite()});
  s.observed = test::stopsCsv(*truth, 30, 31);
  s.space = R"({"parameters": [{"material": "slope", "coefficient": "rolling", "min": 0.1, "max": 0.7},
                               {"material": "top", "coefficient": "et", "min": 0.3, "max": 0.9}]})";
  // 24 is the smallest budget for two parameters: 22 runs for the scans and at least 2 for the
  // samples.
  s.settings = test::settings(30, 24);
  Calibration c;
  test::prepare(c, std::move(s));
  std::string error;
  const CalibrationResult r = c.run({}, error);
  Material m;
  EXPECT_FALSE(calibratedMaterial(c, r, "mixed", "2026-05-04", m, error));
  EXPECT_EQ(error, "a material is one surface: every parameter must vary the same material (or the same regions)");
}

}  // namespace
}  // namespace cragwend
