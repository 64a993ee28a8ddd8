// SPDX-License-Identifier: GPL-3.0-or-later
// Calibrations of the default project against observations drawn from runs
// with coefficients the test knows: the truth recovered and a coefficient
// the rocks never feel flagged, rows held out, shapes as candidates, a
// corridor of two profiles, passage measurements, a stopped calibration,
// the same files on any number of threads, and the setups refused.
//
// Nothing here depends on the engine's numbers: what is checked holds for
// any motion model whose stop positions move with the coefficients.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "calibration/calibration_fixture.h"
#include "calibration/calibration_outputs.h"
#include "calibration/ks_distance.h"
#include "editors/analysis_points_editor.h"
#include "editors/sources_editor.h"
#include "support/file_contents.h"
#include "support/shell_run.h"

namespace cragwend {
namespace {

namespace fc = field::frmcoefficients;
namespace fc2 = field::frmcoefficients2;

// The order of the parameters fixes the indexes used below: 0 is the slope's rolling, 1 the
// slope's en and 2 the top's en, in ranges, in values and in the number of the scanned parameter.
const char* const kSlopeSpace = R"({"parameters": [
    {"material": "slope", "coefficient": "rolling", "min": 0.1, "max": 0.7},
    {"material": "slope", "coefficient": "en", "min": 0.1, "max": 0.8},
    {"material": "top", "coefficient": "en", "min": 0.1, "max": 0.9}]})";

// Observations drawn from a run with rolling resistance 0.35 and en 0.4 on
// the slope, with a seed of their own: the calibration's candidates drop
// other rocks, as a site's blocks are no rocks of the model.
std::string truthStops(int rocks, int holdFrom = 0) {
  // Both coefficients are set on regions 1 to 10 only, the ones named "slope"; the top keeps its
  // default. With holdFrom 0 no row is held out.
  auto truth = test::namedSite();
  test::setRegions(*truth, fc2::Text1, 1, 10, "0.35");
  test::setRegions(*truth, fc::Text1, 1, 10, "0.4");
  return test::stopsCsv(*truth, rocks, 777, holdFrom);
}

// Three scans of 11 runs take 33 of the budget of 120, and the other 87 runs sample the space.
TEST(Calibration, AcceptsRangesHoldingTheTruthAndFlagsACoefficientTheRocksCannotSee) {
  test::Setup s;
  s.inputs.push_back({"site.rox", test::namedSite()});
  s.observed = truthStops(200);
  s.space = kSlopeSpace;
  s.settings = test::settings(200, 120);
  Calibration c;
  test::prepare(c, std::move(s));
  std::string error;
  const CalibrationResult r = c.run({}, error);
  ASSERT_EQ(error, "");
  ASSERT_EQ(r.candidates.size(), 120u);
  // The accepted minimum and maximum are read without a check further down, so the test has to end
  // here if no candidate was accepted.
  ASSERT_GE(r.accepted, 1);
  const ParameterRange &rolling = r.ranges[0], &en = r.ranges[1], &top = r.ranges[2];
  // The truth has to lie within the accepted range, not at the best value: the observations come
  // from other rocks, so the best fit may sit a little beside 0.35 and 0.4.
  EXPECT_LE(*rolling.minAccepted, 0.35);
  EXPECT_GE(*rolling.maxAccepted, 0.35);
  EXPECT_LE(*en.minAccepted, 0.4);
  EXPECT_GE(*en.maxAccepted, 0.4);
  // No rock reaches the ceiling: every value of its en fits as well as the
  // best, so the scan accepts the whole range and it is not identified.
  EXPECT_EQ(top.identified, ParameterRange::Identified::No);
  // The span is the accepted share of the scanned range, so 1 means that the scan ruled nothing
  // out.
  EXPECT_EQ(*top.scanSpan, 1);
  for (const Candidate& k : r.candidates)
    if (k.stage == Candidate::Stage::Scan && k.scanned == 2) {
      // The losses are compared exactly. That holds because a scan changes one coefficient only
      // and the candidates drop the same rocks, so a coefficient no rock feels leaves the stops as
      // they were.
      EXPECT_EQ(k.loss, r.bestCandidate()->loss);
    }
  // The slope's coefficients are felt: their scans do not accept everything.
  EXPECT_LT(*rolling.scanSpan, 1);
  // Exactly the whole range would mean that the stops do not react to the coefficient, so anything
  // below 1 is enough here.
  EXPECT_LT(*en.scanSpan, 1);
}

// Calibrates twice with the same seed, once with rows 61 to 90 marked as held out and once with
// those rows removed. Samples, losses and verdicts must agree exactly, as any difference would
// mean that the held-out rows had entered the fit.
TEST(Calibration, HeldOutRowsAreComparedButNotFitted) {
  const std::string all = truthStops(90, 61);  // rows 61 to 90 held out
  std::string fitted;                           // the same without them
  {
    std::istringstream in(all);
    // Drops the lines whose last column is 1. The header ends in ",holdout" and stays, and the
    // size test keeps substr from starting before the beginning of a short line.
    for (std::string line; std::getline(in, line);)
      if (line.size() < 2 || line.substr(line.size() - 2) != ",1") fitted += line + "\n";
  }
  const char* space = R"({"parameters": [{"material": "slope", "coefficient": "rolling", "min": 0.1, "max": 0.7}]})";
  // Both calibrations are built here so that only the observations can differ. They are returned
  // through a pointer because the checks below still read the profiles of the first one.
  auto calibrate = [&](const std::string& observed) {
    test::Setup s;
    s.inputs.push_back({"site.rox", test::namedSite()});
    s.observed = observed;
    s.space = space;
    s.settings = test::settings(80, 20);
    auto c = std::make_unique<Calibration>();
    test::prepare(*c, std::move(s));
    return c;
  };
  auto with = calibrate(all), without = calibrate(fitted);
  std::string error;
  const CalibrationResult a = with->run({}, error), b = without->run({}, error);
  ASSERT_EQ(error, "");
  ASSERT_EQ(a.candidates.size(), b.candidates.size());
  for (size_t i = 0; i < a.candidates.size(); ++i) {
    // Equal values show more than equal fits: the held-out rows do not steer which samples are
    // drawn or what the scans start from.
    EXPECT_EQ(a.candidates[i].values, b.candidates[i].values);
    EXPECT_EQ(a.candidates[i].loss, b.candidates[i].loss);
    EXPECT_EQ(a.candidates[i].accepted, b.candidates[i].accepted);
    // Without held-out rows there is no distance at all, rather than a distance of 0, which would
    // read as a perfect prediction.
    ASSERT_TRUE(a.candidates[i].holdoutD());
    EXPECT_FALSE(b.candidates[i].holdoutD());
  }
  // The best's held-out distance is that of the held rows to its own rocks.
  const ProfileFit& best = a.bestCandidate()->profiles[0];
  EXPECT_EQ(best.holdout->observed, 30);
  // bestStops holds the stops of the best candidate by profile, so the distance can be worked out
  // again here and must match to the last digit.
  EXPECT_EQ(best.holdout->d, ksDistance(with->profiles()[0].observed().holdoutStops, a.bestStops[0]));
  // The critical value takes the two sample sizes: 30 held-out stops against the 80 rocks of a
  // candidate.
  EXPECT_EQ(best.holdout->critical, ksCriticalValue(30, 80));
  EXPECT_NE(calibrationJson(*with, a).find("\"predicting_it\""), std::string::npos);
}

// Each sample of the coefficients is run once with each shape, so that the shapes are compared on
// equal terms. The scan then keeps to one shape.
TEST(Calibration, EveryShapeIsTriedWithEverySampleAndKeepsTheProjectsDensity) {
  test::Setup s;
  auto site = test::namedSite();
  site->record.setText(field::frmrocktypes::Text5, "2600");
  // The project is confirmed after the density was edited, because prepare refuses a project with
  // a group that is not confirmed.
  ASSERT_TRUE(confirmEveryGroup(*site).done);
  s.inputs.push_back({"site.rox", std::move(site)});
  s.observed = truthStops(60);
  s.space = R"({"parameters": [{"material": "slope", "coefficient": "en", "min": 0.1, "max": 0.8}],
                "shapes": [{"shape": "Disc", "size": {"a": 0.3}}, {"shape": "Square", "size": {"b": 0.6}}]})";
  // One parameter takes 11 runs for its scan, and five samples with two shapes each take 10 more,
  // 21 in all.
  s.settings = test::settings(60, 11 + 2 * 5);
  Calibration c;
  test::prepare(c, std::move(s));
  std::string error;
  std::vector<double> squareMasses;
  const CalibrationResult r = c.run(
      [&](const CalibrationProgress& pr) {
        // The callback runs after a candidate while the working project still holds that
        // candidate's rocks, so this is the place to see what was really dropped. Shape 1 is the
        // square, the second in the list.
        if (pr.last->shape == 1) {
          const Project& p = c.profiles()[0].project();
          EXPECT_EQ(p.sources.populations.at(0).rocktype, 7);
          squareMasses.push_back(p.rockdraws.at(0).mass);
        }
        // Returning true lets the calibration go on; false would stop it.
        return true;
      },
      error);
  ASSERT_EQ(error, "");
  // Samples in pairs, the disc then the square; the scan with the best's shape.
  for (size_t i = 0; i < 10; i += 2) {
    EXPECT_EQ(r.candidates[i].shape, 0);
    EXPECT_EQ(r.candidates[i + 1].shape, 1);
    EXPECT_EQ(r.candidates[i].values, r.candidates[i + 1].values);
  }
  // The first ten runs are the samples, so the scan begins at index 10, and its runs must all have
  // the shape of the first of them.
  for (size_t i = 10; i < r.candidates.size(); ++i) EXPECT_EQ(r.candidates[i].shape, r.candidates[10].shape);
  // A square of side 0.6 m, 1 m thick, of the project's 2600 kg/m^3.
  ASSERT_FALSE(squareMasses.empty());
  // 0.6 * 0.6 * 2600 gives 936 kg. A density other than the project's would show at once in the
  // mass.
  for (double m : squareMasses) EXPECT_NEAR(m, 0.6 * 0.6 * 2600, 0.01);
  const std::string runs = runsCsv(c, r);
  // The commas on both sides make sure that the text fills the whole shape column.
  EXPECT_NE(runs.find(",Disc a=0.3,"), std::string::npos);
  EXPECT_NE(runs.find(",Square b=0.6,"), std::string::npos);
}

// A candidate shape replaces the form of the rock type but not its density or its spread of
// masses, so the rocks still weigh 500 to 900 kg whatever size the shape was given.
TEST(Calibration, AShapeReplacesTheOneRockTypeAndItsMassDistributionStillApplies) {
  auto site = test::namedSite();
  RockPopulation heavy;
  heavy.rocktype = 1;
  heavy.a = 0.5;
  heavy.density = 2700;
  heavy.size = RockPopulation::Size::Mass;
  heavy.mass = Spread{Spread::Kind::Uniform, 0, 0, 500, 900};
  site->sources.populations = {heavy};
  ASSERT_TRUE(okSources(*site).done);
  test::Setup s;
  s.inputs.push_back({"site.rox", std::move(site)});
  s.observed = truthStops(40);
  s.space = R"({"shapes": [{"shape": "Hexagon", "size": {"b": 0.4}}]})";
  // Without parameters there is nothing to scan or sample, so a single run is enough for a single
  // shape.
  s.settings = test::settings(40, 1);
  Calibration c;
  test::prepare(c, std::move(s));
  std::string error;
  const CalibrationResult r = c.run({}, error);
  ASSERT_EQ(error, "");
  ASSERT_EQ(r.candidates.size(), 1u);  // no parameters: each shape once
  // The working project keeps the state of the last candidate after the run, here the only one,
  // and its draws can be read from it.
  const Project& p = c.profiles()[0].project();
  const RockPopulation& used = p.sources.populations.at(0);
  EXPECT_EQ(used.rocktype, 11);
  EXPECT_EQ(used.density, 2700);
  EXPECT_EQ(used.size, RockPopulation::Size::Mass);
  for (const RockDraw& d : p.rockdraws) {
    // The tenth of a kilogram on either side allows for rounding when the size is worked out from
    // the mass.
    EXPECT_GE(d.mass, 499.9);
    EXPECT_LE(d.mass, 900.1);
  }
}

// Two projects share the varied coefficient but start their rocks at different places. A candidate
// is run on both, its loss is the sum of the two, and it is accepted only if both profiles accept
// it.
TEST(Calibration, ACorridorSumsTheFitOverItsProfiles) {
  auto south = test::namedSite();
  south->record.setText(field::frmstartposition::Text5, "35");
  south->record.setText(field::frmstartposition::Text6, "62");
  ASSERT_TRUE(confirmEveryGroup(*south).done);
  // The observed south run needs the same start as the south project, or the fit would compare
  // rocks that fell from different places.
  auto southTruth = test::namedSite();
  southTruth->record.setText(field::frmstartposition::Text5, "35");
  southTruth->record.setText(field::frmstartposition::Text6, "62");
  ASSERT_TRUE(confirmEveryGroup(*southTruth).done);
  test::setRegions(*southTruth, fc2::Text1, 1, 10, "0.35");
  std::string observed = "profile,x_stop_m,holdout\n";
  for (const auto& [name, csv] : {std::pair{"north", truthStops(50)},
                                  std::pair{"south.rox", test::stopsCsv(*southTruth, 50, 778)}}) {
    std::istringstream in(csv);
    std::string line;
    // Each text brings its own header, which must not appear among the joined rows. After it a row
    // such as "60,0" becomes "north,60,0", to suit the header written above.
    std::getline(in, line);
    while (std::getline(in, line)) observed += std::string(name) + "," + line + "\n";
  }
  test::Setup s;
  s.inputs.push_back({"/some/folder/north.rox", test::namedSite()});
  s.inputs.push_back({"south.rox", std::move(south)});
  s.observed = observed;
  s.space = R"({"parameters": [{"material": "slope", "coefficient": "rolling", "min": 0.1, "max": 0.7}]})";
  s.settings = test::settings(80, 20);
  Calibration c;
  test::prepare(c, std::move(s));
  // A profile takes the name the observations use for it. The rows say "north" without folder or
  // ending and "south.rox" with its ending, and both find their project.
  EXPECT_EQ(c.profiles()[0].name(), "north");
  EXPECT_EQ(c.profiles()[1].name(), "south.rox");
  std::string error;
  const CalibrationResult r = c.run({}, error);
  ASSERT_EQ(error, "");
  for (const Candidate& k : r.candidates) {
    ASSERT_EQ(k.profiles.size(), 2u);
    EXPECT_EQ(k.loss, k.profiles[0].loss() + k.profiles[1].loss());
    EXPECT_EQ(k.accepted, k.profiles[0].accepted() && k.profiles[1].accepted());
    // Equal distances in both profiles would suggest that one project had been run twice.
    EXPECT_NE(k.profiles[0].stops.d, k.profiles[1].stops.d);  // two profiles, two fits
  }
  // With several profiles the overall columns come first and each profile's own follow after the
  // loss, marked with its name.
  const std::string head = runsCsv(c, r).substr(0, runsCsv(c, r).find('\n'));
  EXPECT_EQ(head,
            "run,stage,shape,slope.rolling,ks_d,accepted,p50_m,p95_m,holdout_ks_d,loss,ks_d.north,p50_m.north,"
            "p95_m.north,holdout_ks_d.north,ks_d.south.rox,p50_m.south.rox,p95_m.south.rox,holdout_ks_d.south.rox");
}

// Speeds measured where rocks pass a line count beside the stop positions: the loss becomes the
// sum of both distances, and a candidate must stay below both critical values to be accepted.
TEST(Calibration, MeasurementsAtALineJoinTheFit) {
  // The truth's speeds where the rocks first pass x = 60 m.
  auto truth = test::namedSite();
  setAnalysisCount(*truth, 1);
  truth->record.setText(field::frmanalysispoints::Text1, 1, "60");
  ASSERT_TRUE(okAnalysisPoints(*truth).done);
  std::string observed = truthStops(40);
  // The header gains the two measurement columns and replaces the old one, which ends at the first
  // line break.
  observed = "x_stop_m,holdout,point_x_m,velocity_m_s\n" + observed.substr(observed.find('\n') + 1);
  std::string rows;
  {
    std::istringstream in(observed);
    std::string line;
    std::getline(in, line);
    // A stop row has no measurement, so its two new columns stay empty: "60,0" becomes "60,0,,".
    rows = line + "\n";
    while (std::getline(in, line)) rows += line + ",,\n";
  }
  // Only the passages recorded by this run are wanted, so the returned text of the stops is
  // dropped. The seed differs from that of the stops above.
  test::stopsCsv(*truth, 30, 779);
  // A rock that stops before the line has no passage, and taking the first of an empty list would
  // be undefined, so it is passed over. For the others the row leaves the stop empty and gives
  // holdout 0, the line and the speed.
  for (int k = 1; k <= 30; ++k)
    if (!truth->results.digest(k).passages[0].empty())
      rows += ",0,60," + generalText(truth->results.digest(k).passages[0].front().vabs) + "\n";
  test::Setup s;
  s.inputs.push_back({"site.rox", test::namedSite()});
  s.observed = rows;
  s.space = R"({"parameters": [{"material": "slope", "coefficient": "en", "min": 0.1, "max": 0.8}]})";
  s.settings = test::settings(60, 15);
  Calibration c;
  test::prepare(c, std::move(s));
  const Project& working = c.profiles()[0].project();
  // The site was given without analysis points. The line at 60 m comes from the observations and
  // is set up in the working project, as otherwise the candidates would record no passages there.
  EXPECT_EQ(working.record.nanalysis, 1);
  EXPECT_EQ(working.record.text(field::frmanalysispoints::Text1, 1), "60");
  std::string error;
  const CalibrationResult r = c.run({}, error);
  ASSERT_EQ(error, "");
  for (const Candidate& k : r.candidates) {
    ASSERT_EQ(k.profiles[0].passages.size(), 1u);
    const PassageFit& f = k.profiles[0].passages[0];
    EXPECT_EQ(f.quantity, PassageQuantity::Velocity);
    // Without observed speeds in the fit the sum below would prove nothing about them.
    EXPECT_GT(f.fit.observed, 0);
    EXPECT_EQ(k.loss, k.profiles[0].stops.d + f.fit.d);
    EXPECT_EQ(k.accepted, k.profiles[0].stops.below() && f.fit.below());
  }
  // The passage column follows directly after the loss and ends the header line, hence the line
  // break in the text searched for.
  EXPECT_NE(runsCsv(c, r).find(",loss,velocity_ks_d.x60\n"), std::string::npos);
}

// Gives the tests a scratch folder and a calibration small enough to run several times.
class CalibrationFiles : public test::ScratchFolderTest {
 protected:
  CalibrationFiles() : ScratchFolderTest("cragwend-calibration") {}
  // A small calibration of the default project on threads threads.
  std::unique_ptr<Calibration> small(int threads) {
    test::Setup s;
    s.inputs.push_back({"site.rox", test::namedSite()});
    s.observed = truthStops(50, 41);
    s.space = R"({"parameters": [{"material": "slope", "coefficient": "rolling", "min": 0.1, "max": 0.7},
                                 {"material": "top", "coefficient": "en", "min": 0.1, "max": 0.9}]})";
    // Two scans of 11 runs leave 8 of the 30 for the samples, which run first. The seed is fixed,
    // so only the number of threads can differ between two calls.
    s.settings = test::settings(50, 30, 11, threads);
    auto c = std::make_unique<Calibration>();
    test::prepare(*c, std::move(s));
    return c;
  }
};

// Writes the files of the same calibration into folders named 1 and 8 and compares them as text.
// Any result that depended on the order in which threads finish would show as a difference.
TEST_F(CalibrationFiles, AreTheSameOnOneThreadAndOnEight) {
  for (int threads : {1, 8}) {
    auto c = small(threads);
    std::string error;
    const CalibrationResult r = c->run({}, error);
    ASSERT_EQ(error, "");
    ASSERT_TRUE(writeCalibrationFiles(path(std::to_string(threads)), *c, r, error)) << error;
  }
  for (const char* name : {"runs.csv", "ranges.csv", "calibration.json", "cdf.svg", "report.html"})
    EXPECT_EQ(test::contents(dir_ / "1" / name), test::contents(dir_ / "8" / name)) << name;
  // Two empty files would also compare equal, so one of them is checked to have content.
  EXPECT_FALSE(test::contents(dir_ / "1" / "runs.csv").empty());
}

// A stop asked for by the callback is not an error: the finished candidates are kept and can be
// written like those of a full run.
TEST_F(CalibrationFiles, AStoppedCalibrationKeepsTheRunsDone) {
  auto c = small(4);
  std::string error;
  // The callback returns false once four runs are done, so no fifth candidate is kept.
  const CalibrationResult r = c->run([](const CalibrationProgress& p) { return p.done < 4; }, error);
  ASSERT_EQ(error, "");
  EXPECT_TRUE(r.stopped);
  ASSERT_EQ(r.candidates.size(), 4u);
  ASSERT_TRUE(writeCalibrationFiles(path("out"), *c, r, error)) << error;
  const std::string runs = test::contents(dir_ / "out" / "runs.csv");
  // Five line breaks are the header and four rows.
  EXPECT_EQ(std::count(runs.begin(), runs.end(), '\n'), 5);
  const nlohmann::json j = nlohmann::json::parse(test::contents(dir_ / "out" / "calibration.json"));
  EXPECT_EQ(j["stopped"], true);
  EXPECT_EQ(j["runs_done"], 4);
  EXPECT_EQ(j["runs_planned"], 30);
  // The stop came during the 8 samples, before any scan, and without a scan it cannot be said
  // whether a coefficient is identified.
  for (const ParameterRange& g : r.ranges) EXPECT_EQ(g.identified, ParameterRange::Identified::NotJudged);
  EXPECT_NE(test::contents(dir_ / "out" / "ranges.csv").find(",not judged,"), std::string::npos);
}

// Every case starts from a setup that would be accepted and changes it to bring about one refusal.
// The messages are compared in full, since they tell the user what to put right.
TEST(Calibration, RefusesWhatCannotBeRun) {
  struct Case {
    const char* name;
    std::function<void(test::Setup&)> change;
    std::string message;
  };
  // Four stops are one more than the least a calibration needs, so the other cases are not refused
  // for too few observations.
  const std::string stops = "x_stop_m\n60\n70\n80\n90\n";
  auto twoProjects = [](test::Setup& s) { s.inputs.push_back({"other.rox", test::namedSite()}); };
  const Case cases[] = {
      {"unconfirmed",
       [](test::Setup& s) { s.inputs[0].project->datastatus(2) = kRecheck; },
       "the project (site.rox) has groups that are not confirmed: Co-efficient of restitution Data (press OK in "
       "each of their editors)"},
      {"region past the slope",
       [](test::Setup& s) {
         // Region 4 exists and 12 does not, as the slope has 11 regions, so one bad number in a
         // list is enough.
         s.space = R"({"parameters": [{"segments": [4, 12], "coefficient": "mu", "min": 0.2, "max": 0.6}]})";
       },
       "parameters(1): region 12 is not a region of site.rox, whose slope has 11 regions"},
      {"material nowhere",
       [](test::Setup& s) {
         // namedSite knows only the materials "slope" and "top".
         s.space = R"({"parameters": [{"material": "clay", "coefficient": "en", "min": 0.2, "max": 0.6}]})";
       },
       "parameters(1): no region of the project has the material \"clay\""},
      {"one field twice",
       [](test::Setup& s) {
         // The material covers regions 1 to 10 and so includes region 3. The two ways of naming a
         // region must be compared by the fields they set, not by their wording.
         s.space = R"({"parameters": [{"material": "slope", "coefficient": "mu", "min": 0.2, "max": 0.6},
                                      {"segments": [3], "coefficient": "mu", "min": 0.2, "max": 0.6}]})";
       },
       "parameters(2) and parameters(1) both vary mu of region 3 (site.rox)"},
      {"budget", [](test::Setup& s) { s.settings.budget = 12; },
       "a budget of 12 runs is too small: the scans of 1 parameters take 11, and the samples need at least 2 "
       "(give --budget 13 or more)"},
      {"too few stops", [](test::Setup& s) { s.observed = "x_stop_m,holdout\n60,0\n70,0\n80,1\n"; },
       "the observations of site.rox hold 2 stop positions to fit; a calibration needs at least 3 (rows held out "
       "are not counted)"},
      {"two projects, no profile column", twoProjects,
       "several projects need a profile column in the observations, naming the project of each row"},
      {"a profile of no project",
       [&](test::Setup& s) {
         twoProjects(s);
         s.observed = "profile,x_stop_m\nsite,60\nsite,70\nsite,80\nelsewhere,90\n";
       },
       "line 5, column profile: \"elsewhere\" names none of the projects given"},
      {"six passage lines",
       [](test::Setup& s) {
         s.observed = "x_stop_m,point_x_m,height_m\n60,,\n70,,\n80,,\n";
         // x runs from 30 to 80 in steps of 10, which makes six lines, one more than a profile has
         // room for. The three stops above are just enough to fit.
         for (int x = 30; x <= 80; x += 10) s.observed += "," + std::to_string(x) + ",1\n";
       },
       "the observations of site.rox name 6 passage lines (point_x_m); a profile has room for 5"},
      {"shapes and two rock types",
       [](test::Setup& s) {
         RockPopulation a, b;
         a.share = b.share = 50;
         s.inputs[0].project->sources.populations = {a, b};
         // The two rock types are confirmed first; otherwise the project could be refused for an
         // unconfirmed group instead of for their number.
         ASSERT_TRUE(okSources(*s.inputs[0].project).done);
         s.space = R"({"shapes": [{"shape": "Disc", "size": {"a": 0.3}}]})";
       },
       "the project (site.rox) has 2 rock types; candidate shapes replace the project's one rock or its one rock "
       "type"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    test::Setup s;
    s.inputs.push_back({"site.rox", test::namedSite()});
    s.observed = stops;
    s.space = R"({"parameters": [{"material": "slope", "coefficient": "en", "min": 0.1, "max": 0.8}]})";
    s.settings = test::settings(20, 30);
    // The change comes last so that it can replace any part of the setup, the settings and the
    // project included.
    k.change(s);
    Observations obs;
    // Both texts must be readable in every case, so that the refusal checked below comes from
    // prepare and not from reading. The fixture's own prepare cannot be used, as it fails the test
    // on a refusal.
    ASSERT_EQ(readObservations(s.observed, obs), "");
    SearchSpace space;
    ASSERT_EQ(readSearchSpace(s.space, space), "");
    Calibration c;
    std::string error;
    EXPECT_FALSE(c.prepare(std::move(s.inputs), std::move(obs), std::move(space), s.settings, nullptr, error));
    EXPECT_EQ(error, k.message);
  }
}

}  // namespace
}  // namespace cragwend
