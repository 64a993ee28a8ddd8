// SPDX-License-Identifier: GPL-3.0-or-later
// The design outputs of whole runs: the example with two nets and three
// analysis points run through the driver, the same outputs from a parallel
// run whatever its thread count, a run stopped after some rocks, the random
// seed, and the files written for a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>

#include "files/project_files.h"
#include "files/project_writer.h"
#include "results/design_summary.h"
#include "results/design_values.h"
#include "results/envelopes.h"
#include "results/end_modes.h"
#include "results/net_statistics.h"
#include "results/results_export.h"
#include "results/run_tables.h"
#include "results/summary.h"
#include "run/open_project.h"
#include "run/parallel_run.h"
#include "run/random_seed.h"
#include "run/run_driver.h"
#include "support/recording_host.h"

namespace cragwend {
namespace {

namespace fs = std::filesystem;

const std::string kNetsExample = CRAGWEND_SOURCE_DIR "/examples/nets-and-analysis.rox";

void openExample(Project& p, const char* rocks) {
  const Verdict v = openProject(p, kNetsExample);
  ASSERT_TRUE(v.done) << v.message.text;
  p.record.setText(field::Form1::Text24, rocks);
}

// Smallest and largest of the summary's samples of a table at point i.
std::pair<float, float> extremes(const AnalysisSummary& s, const SampleTable& t, int i) {
  float lo = 1e30f, hi = -1e30f;
  for (int b = 1; b <= s.ncrossings(i); ++b) {
    lo = std::min(lo, t(b, i));
    hi = std::max(hi, t(b, i));
  }
  return {lo, hi};
}

TEST(DesignRuns, TheNetsExampleAgreesWithTheSummaryAndTheEndModes) {
  test::RecordingHost host;
  OpenProject p(&host);
  openExample(p, "30");
  ASSERT_EQ(dropRock(p).status, RunOutcome::Status::Completed);
  const DesignRecord& d = p.design;
  ASSERT_TRUE(d.available);

  // The design values rest on the summary's passages: the same crossings,
  // one sample per rock that passed, and the largest magnitude the same.
  ASSERT_EQ(d.points.size(), 3u);
  const AnalysisSummary& s = p.summary;
  const std::pair<DesignQuantity, const SampleTable*> tables[] = {
      {DesignQuantity::Horizontal, &s.vxcross}, {DesignQuantity::Vertical, &s.vycross},
      {DesignQuantity::Angular, &s.wcross},     {DesignQuantity::Absolute, &s.vabscross},
      {DesignQuantity::Energy, &s.kecross}};
  for (const PointDesignValues& v : d.points) {
    SCOPED_TRACE(v.point);
    EXPECT_EQ(v.passages, s.ncrossings(v.point));
    EXPECT_GT(v.rocks, 0);
    EXPECT_LE(v.rocks, v.passages);
    EXPECT_LE(v.rocks, 30);
    EXPECT_EQ(v.dropped, 30);
    for (const auto& [q, table] : tables) {
      const auto [lo, hi] = extremes(s, *table, v.point);
      EXPECT_EQ(v.of(q).count, v.rocks);
      EXPECT_EQ(static_cast<float>(v.of(q).max), std::max(std::fabs(lo), std::fabs(hi)));
      EXPECT_GE(v.of(q).min, 0);
      EXPECT_LE(v.of(q).p50, v.of(q).p95);
    }
    // Every passage lies over the slope; a sphere of radius 0.4 m cannot be lower.
    EXPECT_EQ(v.of(DesignQuantity::BounceHeight).count, v.rocks);
    EXPECT_GT(v.of(DesignQuantity::BounceHeight).min, 0.39);
  }

  // Every rock is accounted for once; a caught rock rests in front of its net.
  const EndModeCounts& m = d.endModes;
  ASSERT_EQ(m.caught.size(), 2u);
  EXPECT_EQ(m.rocks, 30);
  EXPECT_EQ(m.stopped + m.caught[0] + m.caught[1] + m.abandoned, 30);
  EXPECT_GT(m.caught[0] + m.caught[1], 0);
  ASSERT_EQ(d.nets.size(), 2u);
  for (const NetStatistics& n : d.nets) {
    SCOPED_TRACE(n.net);
    EXPECT_EQ(n.caught, m.caught[static_cast<size_t>(n.net - 1)]);
    EXPECT_EQ(n.reached, n.caught + n.brokeThrough);
    EXPECT_EQ(n.caught, n.caughtUpslope + n.caughtDownslope);
    EXPECT_LE(n.flewOver, 30);
    if (n.height.count > 0) {
      EXPECT_GE(n.height.min, 0);
      EXPECT_LE(n.height.max, std::hypot(n.xtop - n.xbase, n.ytop - n.ybase) + 1e-4);
    }
  }
  for (const NetEvent& e : d.netEvents) {
    if (e.outcome != NetEvent::Outcome::Caught) continue;
    const int n = p.results.nsteps(e.rock);
    EXPECT_EQ(p.results.endmode(e.rock), 4);
    EXPECT_NEAR(p.results.xhist(n, e.rock), d.nets[static_cast<size_t>(e.net - 1)].xbase, 1.0) << e.rock;
  }
  // The envelopes cover the slope from x = 5 to 200 in 1 m bins.
  ASSERT_EQ(d.envelopes.bins.size(), 195u);
  EXPECT_DOUBLE_EQ(d.envelopes.bins.front().from, 5);
}

// Net crossings of a parallel run are gathered rock by rock, and the work
// after the rocks (summary, design values, envelopes, nets, end modes), done
// at the same time on the run's threads, gives what one thread gives: the
// outputs do not depend on the number of threads.
TEST(DesignRuns, ParallelRunsGiveTheSameDesignOutputs) {
  std::string reference;
  for (int threads : {1, 4, 16}) {
    OpenProject p;
    openExample(p, "16");
    ASSERT_EQ(dropRockParallel(p, threads, 7).status, RunOutcome::Status::Completed);
    const DesignRecord& d = p.design;
    EXPECT_TRUE(std::is_sorted(d.netEvents.begin(), d.netEvents.end(),
                               [](const NetEvent& a, const NetEvent& b) { return a.rock < b.rock; }));
    EXPECT_TRUE(d.available && p.summary.available);
    const std::string all = netImpactsCsv(d.netEvents) + netsCsv(d.nets) + designCsv(d.points) +
                            endModeText(d.endModes) + envelopesCsv(d.envelopes) + summaryCsv(p) + runoutCsv(p);
    if (reference.empty()) reference = all;
    else EXPECT_EQ(all, reference) << threads << " threads";
  }
  EXPECT_NE(reference.find("caught"), std::string::npos);
}

// A summary that fails part-way (as one that runs out of memory does) leaves
// a record of parts of two runs: it is not offered as available.
TEST(DesignRuns, ASummaryThatFailsPartWayIsNotAvailable) {
  OpenProject p;
  openExample(p, "6");
  ASSERT_EQ(dropRockParallel(p, 2, 7).status, RunOutcome::Status::Completed);
  ASSERT_TRUE(p.design.available);
  for (int threads : {1, 4}) {
    EXPECT_THROW(summariseDesign(p, threads, {[] { throw std::bad_alloc(); }}), std::bad_alloc) << threads;
    EXPECT_FALSE(p.design.available) << threads;
  }
  summariseDesign(p, 4);
  EXPECT_TRUE(p.design.available);

  // The analysis-point summary likewise, until its last point is done.
  const std::string whole = summaryCsv(p);
  std::vector<Task> points = analysisSummaryTasks(p);
  ASSERT_GE(points.size(), 2u);
  for (size_t i = 0; i + 1 < points.size(); ++i) points[i]();
  EXPECT_FALSE(p.summary.available);
  points.back()();
  EXPECT_TRUE(p.summary.available);
  EXPECT_EQ(summaryCsv(p), whole);
}

// The tables of a run read the digests made as each rock ended; digests made
// afterwards from the tracks (results kept from another layout) give the
// same tables, byte for byte, and so do digests of other analysis points.
TEST(DesignRuns, TablesFromTheRunsDigestsEqualTablesFromTheTracks) {
  OpenProject p;
  openExample(p, "24");
  ASSERT_EQ(dropRockParallel(p, 3, 11).status, RunOutcome::Status::Completed);
  const auto tables = [](Project& q) {
    summariseAnalysisPoints(q);
    summariseDesign(q);
    const DesignRecord& d = q.design;
    RunTableContext c;
    c.slope = &q.run.slope;
    c.caughtBy = caughtByNet(d.netEvents, q.results.rocks());
    return summaryCsv(q) + designCsv(d.points) + envelopesCsv(d.envelopes) + netsCsv(d.nets) +
           endModeText(d.endModes) + runoutCsv(q) + rocksCsv(q.results, q.results.rocks(), c);
  };
  const std::string fromRun = tables(p);
  EXPECT_NE(fromRun.find("caught"), std::string::npos);
  p.results.layout.made = false;
  EXPECT_EQ(tables(p), fromRun);
  // One point moved: its rows change, the others stay.
  p.run.targets.xanalysis(1) += 1;
  const std::string moved = tables(p);
  EXPECT_NE(moved, fromRun);
  EXPECT_EQ(moved.substr(moved.find("\n2,")).substr(0, 40), fromRun.substr(fromRun.find("\n2,")).substr(0, 40));
}

// A host that asks to stop once two rocks are done.
class StopAfterTwo : public test::RecordingHost {
 public:
  bool stopRequested() override { return progressValues.size() >= 2; }
};

TEST(DesignRuns, AStoppedRunSummarisesTheRocksItDropped) {
  StopAfterTwo host;
  OpenProject p(&host);
  openExample(p, "6");
  const RunOutcome out = dropRock(p);
  ASSERT_EQ(out.status, RunOutcome::Status::Stopped);
  EXPECT_EQ(out.rocksDone, 2);
  EXPECT_EQ(p.design.endModes.rocks, 2);
  for (const EnvelopeBin& b : p.design.envelopes.bins) EXPECT_LE(b.of(EnvelopeQuantity::Energy).rocks, 2);
  EXPECT_EQ(runStatusText(out, p.design.endModes, 6).rfind("Stopped after 2 of 6 rocks: ", 0), 0u);
}

std::string trajectories(Project& p) { return trajectoriesCsv(p.results, p.results.rocks(), p.run.settings.dt); }

TEST(RandomSeed, ReadingTheField) {
  struct Case {
    const char* text;
    bool blank;
    std::optional<std::uint64_t> seed;
  };
  const Case cases[] = {{"", true, {}},           {"  ", true, {}},        {" 42 ", false, 42},
                        {"0", false, 0},          {"42abc", false, {}},    {"-1", false, {}},
                        {"4.5", false, {}},       {"18446744073709551615", false, 18446744073709551615ull},
                        {"18446744073709551616", false, {}}};
  for (const Case& c : cases) {
    const SeedReading r = readSeed(c.text);
    EXPECT_EQ(r.blank, c.blank) << c.text;
    EXPECT_EQ(r.seed, c.seed) << c.text;
  }
}

TEST(RandomSeed, ASeedRepeatsEveryRunAndBlankCarriesTheSequenceOn) {
  namespace fa = field::frmadvanced;
  OpenProject p;
  openExample(p, "3");
  ASSERT_EQ(dropRock(p).status, RunOutcome::Status::Completed);
  const std::string first = trajectories(p);
  ASSERT_EQ(dropRock(p).status, RunOutcome::Status::Completed);
  EXPECT_NE(trajectories(p), first);  // the generator went on from where the first run left it

  p.record.setText(fa::txtseed, "42");
  ASSERT_EQ(dropRock(p).status, RunOutcome::Status::Completed);
  const std::string seeded = trajectories(p);
  ASSERT_EQ(dropRock(p).status, RunOutcome::Status::Completed);
  EXPECT_EQ(trajectories(p), seeded);

  OpenProject q;  // the same seed in another project gives the same rocks
  openExample(q, "3");
  q.rng.next();  // whatever the generator did before
  q.record.setText(fa::txtseed, "42");
  ASSERT_EQ(dropRock(q).status, RunOutcome::Status::Completed);
  EXPECT_EQ(trajectories(q), seeded);
}

TEST(RandomSeed, AnUnusableSeedRefusesTheRunAndKeepsTheResults) {
  test::RecordingHost host;
  OpenProject p(&host);
  openExample(p, "2");
  ASSERT_EQ(dropRock(p).status, RunOutcome::Status::Completed);
  const std::string before = trajectories(p);
  p.record.setText(field::frmadvanced::txtseed, "12abc");
  host.messages.clear();
  const RunOutcome out = dropRock(p);
  EXPECT_EQ(out.status, RunOutcome::Status::Abandoned);
  EXPECT_EQ(out.rocksDone, 0);
  EXPECT_EQ(host.texts(), std::vector<std::string>{kBadSeedMessage});
  EXPECT_EQ(trajectories(p), before);
  EXPECT_TRUE(p.design.available);
}

TEST(RandomSeed, IsNotWrittenToTheProjectFile) {
  OpenProject p;
  openExample(p, "2");
  std::string plain, seeded, reason;
  ASSERT_TRUE(writeProjectText(p, plain, reason));
  p.record.setText(field::frmadvanced::txtseed, "99");
  ASSERT_TRUE(writeProjectText(p, seeded, reason));
  EXPECT_EQ(seeded, plain);
}

std::string readAll(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(DesignRuns, ExportWritesTheDesignTablesBesideTheOthers) {
  OpenProject p;
  openExample(p, "8");
  ASSERT_EQ(dropRock(p).status, RunOutcome::Status::Completed);
  const fs::path dir = fs::path(CRAGWEND_BINARY_DIR) / "test-output" / "design-export";
  fs::remove_all(dir);
  std::string error;
  ASSERT_TRUE(writeResultsFiles(p, dir.string(), error)) << error;
  auto lines = [&](const char* name) {
    const std::string text = readAll(dir / name);
    return std::count(text.begin(), text.end(), '\n');
  };
  EXPECT_EQ(lines("design.csv"), 1 + 3 * 6);  // three points, six quantities
  EXPECT_EQ(lines("envelopes.csv"), 1 + 195);
  EXPECT_EQ(lines("nets.csv"), 1 + 2);
  EXPECT_EQ(lines("net_impacts.csv"), 1 + static_cast<long>(p.design.netEvents.size()));
  EXPECT_EQ(lines("rocks.csv"), 1 + 8);
  EXPECT_EQ(readAll(dir / "summary.csv").rfind("point,x_m,passages,maxvx_m_s", 0), 0u);
  for (const char* svg : {"envelopes.svg", "histogram_bounce_1.svg", "histogram_bounce_3.svg"})
    EXPECT_NE(readAll(dir / svg).find("</svg>"), std::string::npos) << svg;
}

}  // namespace
}  // namespace cragwend
