// SPDX-License-Identifier: GPL-3.0-or-later
// Runs with sources and rock populations: the same rocks for every thread
// count and for the ordinary run, the window's rock and start left as they
// were, the companion file kept beside the project, and the checks of the
// sources and rocks editor.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "base/plot_surface.h"

#include "editors/sources_editor.h"
#include "files/companion_file.h"
#include "files/project_files.h"
#include "results/population_results.h"
#include "results/report_html.h"
#include "results/run_record.h"
#include "run/parallel_run.h"
#include "run/run_driver.h"
#include "run/sources_edit.h"
#include "support/project_fixture.h"

namespace cragwend {
namespace {

// The default project with a line source of spread start velocity, a disc
// and a lognormal-scaled square, 12 rocks, confirmed.
void sourcesProject(Project& p) {
  test::confirmAll(p);
  for (const char* a : {"sources(1).points=20,75 40,62", "sources(1).share=70", "sources(1).vx.kind=normal",
                        "sources(1).vx.mean=1", "sources(1).vx.sd=0.5", "sources(1).vx.min=0",
                        "sources(1).vx.max=3", "sources(2).points=15,78", "sources(2).share=30",
                        "rocks(1).shape=1", "rocks(1).a=0.4", "rocks(1).share=50", "rocks(2).shape=7",
                        "rocks(2).b=0.8", "rocks(2).share=50", "rocks(2).size=scale", "rocks(2).scale.kind=lognormal",
                        "rocks(2).scale.mean=1", "rocks(2).scale.sd=0.3", "rocks(2).scale.min=0.3"}) {
    std::string error;
    ASSERT_TRUE(setSourcesField(p.sources, a, error)) << a << ": " << error;
  }
  const Verdict v = okSources(p);
  ASSERT_TRUE(v.done) << v.message.text;
  p.record.setText(field::Form1::Text24, "12");
  p.record.setChecked(field::Form1::Check1, 1, false);
}

struct End {
  float x;
  int steps, mode;
  bool operator==(const End&) const = default;
};

std::vector<End> ends(const Project& p) {
  std::vector<End> out;
  for (int k = 1; k <= p.results.rocks(); ++k) {
    const RockTrack& t = p.results.track(k);
    out.push_back({t.empty() ? 0 : t.x().back(), p.results.nsteps(k), p.results.endmode(k)});
  }
  return out;
}

TEST(SourcesRuns, SameRocksForEveryThreadCountAndTheOrdinaryRun) {
  OpenProject ordinary;
  sourcesProject(ordinary);
  const RockBody windowRock = ordinary.run.rock;
  ASSERT_EQ(dropRock(ordinary).status, RunOutcome::Status::Completed);
  const std::vector<End> expected = ends(ordinary);
  // The draws went somewhere: more than one source and type, scales spread.
  std::set<int> sources, types;
  for (const RockDraw& d : ordinary.rockdraws) sources.insert(d.source), types.insert(d.rockType);
  EXPECT_EQ(sources.size(), 2u);
  EXPECT_EQ(types.size(), 2u);
  // The rock shape window's rock is the project's again after the run.
  EXPECT_EQ(ordinary.run.rock.rockmass, windowRock.rockmass);
  EXPECT_EQ(ordinary.run.rock.nrockpoints, windowRock.nrockpoints);
  for (int threads : {1, 3, 8}) {
    SCOPED_TRACE(threads);
    OpenProject p;
    sourcesProject(p);
    ASSERT_EQ(dropRockParallel(p, threads, UniformRandom::kDefaultSeed).status, RunOutcome::Status::Completed);
    EXPECT_EQ(ends(p), expected);
  }
}

// The tables by source and rock type count every rock once; the picture
// of run-out against mass has a point per rock.
TEST(SourcesRuns, ResultsBySourceAndRockType) {
  OpenProject p;
  sourcesProject(p);
  setAnalysisCount(p, 2);
  p.record.setText(field::frmanalysispoints::Text1, 1, "60");
  p.record.setText(field::frmanalysispoints::Text1, 2, "100");
  ASSERT_TRUE(okAnalysisPoints(p).done);
  ASSERT_EQ(dropRock(p).status, RunOutcome::Status::Completed);
  auto rowsAndRocks = [](const std::string& csv) {
    std::istringstream in(csv);
    std::string line;
    std::getline(in, line);
    int rows = 0, rocks = 0;
    while (std::getline(in, line)) {
      ++rows;
      const size_t a = line.find(','), b = line.find(',', a + 1);
      rocks += std::stoi(line.substr(a + 1, b - a - 1));
    }
    return std::pair{rows, rocks};
  };
  EXPECT_EQ(rowsAndRocks(runoutBySourceCsv(p)), (std::pair{2, 12}));
  EXPECT_EQ(rowsAndRocks(runoutByRockTypeCsv(p)), (std::pair{2, 12}));
  PlotSurface plot, xr, yr;
  ASSERT_TRUE(drawRunoutAgainstMass(p, plot, xr, yr));
  EXPECT_EQ(std::count_if(plot.ops().begin(), plot.ops().end(), [](const DrawOp& op) { return op.kind == DrawOp::Kind::Circle; }), 12);
  // The mass axis is numbered, in the tonnes the title names.
  ASSERT_TRUE(yr.label("unit"));
  EXPECT_EQ(yr.label("unit")->text, "t");
  EXPECT_TRUE(std::any_of(yr.labels().begin(), yr.labels().end(),
                          [](const auto& l) { return l.second.visible && l.first != "unit"; }));
  // The report lists the sources and rock types and reads the design values by type.
  const std::string html = reportHtml(p, RunRecord{}, {"runout_mass.svg"});
  for (const char* part : {"Sources and rock types", "Design values by rock type", "Run-out against rock mass"})
    EXPECT_NE(html.find(part), std::string::npos) << part;
  // Without populations there is nothing to show.
  OpenProject plain;
  test::confirmAll(plain);
  EXPECT_TRUE(runoutByRockTypeCsv(plain).empty());
}

TEST(SourcesRuns, AnUnconfirmedEditRefusesTheRun) {
  OpenProject p;
  sourcesProject(p);
  std::string error;
  ASSERT_TRUE(setSourcesField(p.sources, "sources(1).share=60", error));
  p.sourcesstatus = 0;
  EXPECT_EQ(dropRock(p).status, RunOutcome::Status::Abandoned);
  EXPECT_EQ(p.results.rocks(), 0);
}

TEST(SourcesEditor, RefusalsNameWhatIsWrong) {
  struct Case {
    const char* edit;
    const char* message;
  };
  const Case cases[] = {
      {"sources(1).share=50", "The shares of the sources must add up to 100 %"},
      {"sources(2).points=30,40", "The source 2 lies inside the slope"},
      // From above the crest down through the slope face and out again.
      {"sources(1).points=20,75 60,30", "The line of source 1 runs inside the slope between its points 1 and 2"},
      {"rocks(2).scale.min=-1", "The scale of rock type 2 must stay above 0 (give it a minimum above 0)"},
      {"rocks(1).a=0", "The shape of rock type 1 has no area or no mass"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit);
    OpenProject p;
    sourcesProject(p);
    std::string error;
    ASSERT_TRUE(setSourcesField(p.sources, c.edit, error)) << error;
    EXPECT_EQ(okSources(p).message.text, c.message);
  }
}

// An edit of the runner whose value cannot be read is refused with what is
// wrong, and the sources and rocks stay as they were.
TEST(SourcesEditor, EditsThatCannotBeReadAreRefused) {
  struct Case {
    const char* edit;
    const char* error;
  };
  const Case cases[] = {
      {"sources(1).points=nan,50", "points are given as \"x1,y1 x2,y2 ...\""},
      {"sources(1).share=inf", "not a number: inf"},
      {"sources(1).vx.sd=1,5", "not a number: 1,5"},
      {"rocks(1).shape=1e300", "the shape is a number from 1 to 14"},
      {"rocks(1).density=heavy", "not a number: heavy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit);
    OpenProject p;
    sourcesProject(p);
    const std::string before = writeCompanionText(CompanionData{p.sources, "", false});
    std::string error;
    EXPECT_FALSE(setSourcesField(p.sources, c.edit, error));
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(writeCompanionText(CompanionData{p.sources, "", false}), before);
  }
}

// The editor's cells read back what they show, and an edit that cannot be
// read is refused with what is wrong and leaves the row as it was.
TEST(SourcesEditor, CellsShowAndTakeEdits) {
  RockSource src;
  std::string error;
  ASSERT_TRUE(setSourceCell(src, SourceColumn::Points, "20,75 40,62", error));
  ASSERT_TRUE(setSourceCell(src, SourceColumn::Vx, "normal 1 0.5 0 3", error));
  EXPECT_EQ(sourceCell(src, SourceColumn::Points), "20,75 40,62");
  EXPECT_EQ(sourceCell(src, SourceColumn::Vx), "normal 1 0.5 0 3");
  struct Case {
    SourceColumn column;
    const char* text;
    const char* error;
  };
  const Case refusals[] = {
      {SourceColumn::Share, "0,5", "Use a point as the decimal separator"},
      {SourceColumn::Share, "half", "\"half\" is not a number"},
      {SourceColumn::Points, "20;75", "Give the points as x,y pairs separated by spaces, as \"20,75 40,62\""},
      {SourceColumn::W, "normal 1",
       "A normal spread takes at least its mean and standard deviation: \"normal MEAN SD [MIN MAX]\""},
      {SourceColumn::Vy, "normal 2 0,5 0 4", "Use a point as the decimal separator"},
      {SourceColumn::Vy, "uniform 1", "A uniform spread takes its minimum and maximum: \"uniform MIN MAX\""},
      {SourceColumn::Vx, "fast",
       "Give a number, or \"normal MEAN SD [MIN MAX]\", \"lognormal MEAN SD [MIN MAX]\" or \"uniform MIN MAX\""},
  };
  for (const Case& c : refusals) {
    SCOPED_TRACE(c.text);
    const RockSource before = src;
    EXPECT_FALSE(setSourceCell(src, c.column, c.text, error));
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(sourceCell(src, c.column), sourceCell(before, c.column));
  }
  RockPopulation rock;
  EXPECT_FALSE(setRockCell(rock, RockColumn::Distribution, "1.2", error));
  EXPECT_EQ(error, "An exact size draws nothing: choose scale or mass first");
  ASSERT_TRUE(setRockCell(rock, RockColumn::Size, "mass", error));
  ASSERT_TRUE(setRockCell(rock, RockColumn::Distribution, "lognormal 500 200 50", error));
  EXPECT_EQ(rockCell(rock, RockColumn::Distribution), "lognormal 500 200 50");
  EXPECT_FALSE(setRockCell(rock, RockColumn::Shape, "14", error));
  // The window's message puts the table, row and column before the problem.
  EXPECT_EQ(sourceCellProblem(0, SourceColumn::Vy, "Use a point as the decimal separator"),
            "Sources, row 1, column \"vy (m/s)\": Use a point as the decimal separator");
  EXPECT_EQ(rockCellProblem(2, RockColumn::Shape, error),
            "Rock types, row 3, column \"Shape\": The shape is a number from 1 (Disc) to 13 (Octogon)");
}

class CompanionFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("cragwend-companion-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_F(CompanionFile, RoundTripsByteForByte) {
  OpenProject p;
  sourcesProject(p);
  p.record.setText(field::frmadvanced::txtseed, "42");
  const std::string path = (dir / "site.rox").string();
  ASSERT_TRUE(saveProject(p, path).done);
  ASSERT_TRUE(std::filesystem::exists(dir / "site.cragwend.json"));
  OpenProject q;
  ASSERT_TRUE(openProject(q, path).done);
  EXPECT_EQ(q.record.text(field::frmadvanced::txtseed), "42");
  EXPECT_EQ(q.sourcesstatus, kConfirmed);
  const CompanionData a{p.sources, "42", true}, b{q.sources, "42", true};
  EXPECT_EQ(writeCompanionText(a), writeCompanionText(b));
  // Without sources, rocks or seed the companion goes: a stale one would
  // otherwise come back.
  OpenProject plain;
  test::confirmAll(plain);
  ASSERT_TRUE(saveProject(plain, path).done);
  EXPECT_FALSE(std::filesystem::exists(dir / "site.cragwend.json"));
}

// The advanced options' "Check the time step after the run" is kept with
// the project in its companion, alone if need be; a project that does not
// tick it writes the companion as before, without the member.
TEST_F(CompanionFile, KeepsTheTimeStepCheckBox) {
  namespace fa = field::frmadvanced;
  const std::string path = (dir / "site.rox").string();
  OpenProject p;
  test::confirmAll(p);
  p.record.setChecked(fa::chktimestep, 1, true);
  ASSERT_TRUE(saveProject(p, path).done);
  OpenProject q;
  ASSERT_TRUE(openProject(q, path).done);
  EXPECT_TRUE(q.record.checked(fa::chktimestep));

  p.record.setChecked(fa::chktimestep, 1, false);
  ASSERT_TRUE(saveProject(p, path).done);
  EXPECT_FALSE(std::filesystem::exists(dir / "site.cragwend.json"));
  ASSERT_TRUE(openProject(q, path).done);
  EXPECT_FALSE(q.record.checked(fa::chktimestep));
  EXPECT_EQ(writeCompanionText(CompanionData{{}, "42", false}).find("check_timestep"), std::string::npos);

  CompanionData read;
  EXPECT_EQ(readCompanionText("{\"format\": \"cragwend companion\", \"version\": 1, \"check_timestep\": 1}", read),
            "check_timestep: true or false");
}

TEST_F(CompanionFile, ADamagedCompanionRefusesTheOpenAndChangesNothing) {
  OpenProject p;
  sourcesProject(p);
  const std::string path = (dir / "site.rox").string();
  ASSERT_TRUE(saveProject(p, path).done);
  const std::string good = [&] {
    std::ifstream in(dir / "site.cragwend.json");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  struct Case {
    std::string text, says;
  };
  std::string badKind = good;
  badKind.replace(badKind.find("\"normal\""), 8, "\"gauss\"");
  const Case cases[] = {
      {"{ not json", "not valid JSON"},
      {"{\"format\": \"cragwend companion\", \"version\": 9}", "of version 9"},
      {badKind, "sources(1).vx: the kind must be exact, normal, lognormal or uniform"},
      {"{\"format\": \"cragwend companion\", \"version\": 1, \"rocks\": [{\"shape\": 1, \"density\": 2000, "
       "\"share\": 100, \"size\": \"scale\"}]}",
       "rocks(1): scale is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    std::ofstream(dir / "site.cragwend.json", std::ios::binary | std::ios::trunc) << c.text;
    OpenProject q;
    q.record.setText(field::frmcoordinates::Text1, 1, "12");
    const Verdict v = openProject(q, path);
    EXPECT_FALSE(v.done);
    EXPECT_NE(v.message.text.find(c.says), std::string::npos) << v.message.text;
    EXPECT_EQ(q.record.text(field::frmcoordinates::Text1, 1), "12");
    EXPECT_TRUE(q.sources.empty());
  }
}

}  // namespace
}  // namespace cragwend
