// SPDX-License-Identifier: GPL-3.0-or-later
// Results export: the two tables and the set of pictures written into a
// folder, and a folder that cannot be written.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <unistd.h>

#include "base/output_folder.h"
#include "results/results_export.h"
#include "results/summary.h"
#include "results_fixture.h"

namespace cragwend {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

fs::path freshDir(const char* name) {
  const fs::path d = fs::path(CRAGWEND_BINARY_DIR) / "test-output" / name;
  fs::remove_all(d);
  return d;
}

// Three rocks on the default slope passing an analysis point at x = 40
// (a second point at 150 is never reached); rock 3 is abandoned.
void storeExampleRun(Project& p) {
  test::setDefaultSlope(p);
  p.run.rock.nrockpoints = 2;
  p.run.rock.vertexradius(1) = p.run.rock.vertexradius(2) = 0.5f;
  std::vector<test::Track> tracks;
  // vabs 5, 10 and 13; ke = vabs^2 + w^2: 25.25, 100.25 and 169.25.
  const float vx[] = {3, 6, 5}, vy[] = {-4, -8, -12};
  for (int k = 0; k < 3; ++k) {
    test::Track t;
    for (int s = 0; s <= 20; ++s) {
      const float x = 25 + 1.1f * s + k;
      t.push_back({x, 70 - 1.5f * s, vx[k], vy[k], 0.5f});
    }
    tracks.push_back(t);
  }
  test::storeTracks(p, tracks, {4, 4, 5});
  p.run.settings.dt = 0.01f;
  test::setAnalysisPoints(p, {40, 150});
  summariseAnalysisPoints(p);
}

TEST(ResultsExport, WritesTheTablesAndEveryPicture) {
  OpenProject p;
  storeExampleRun(p);
  const fs::path dir = freshDir("export");
  std::string error;
  ASSERT_TRUE(writeResultsFiles(p, dir.string(), error)) << error;

  EXPECT_EQ(readAll(dir / "summary.csv"),
            "point,x_m,passages,maxvx_m_s,minvx_m_s,maxvy_m_s,minvy_m_s,maxw_rad_s,minw_rad_s,maxvabs_m_s,minvabs_m_s,maxke_kj,minke_kj\n"
            "1,40,3,6,3,-4,-12,0.5,0.5,13,5,169.25,25.25\n"
            "2,150,0,,,,,,,,,,\n");

  // Final x: 47, 48 and 49 (abandoned) all in bin 8, [45, 50).
  const std::string runout = readAll(dir / "runout.csv");
  EXPECT_EQ(runout.rfind("bin,from_m,to_m,count,abandoned\n1,10,15,0,0\n", 0), 0u);
  EXPECT_NE(runout.find("\n8,45,50,3,1\n"), std::string::npos);
  EXPECT_NE(runout.find("\n31,160,165,0,0\n"), std::string::npos);
  EXPECT_EQ(std::count(runout.begin(), runout.end(), '\n'), 32);

  for (const char* name : {"runplot.svg", "runout.svg", "zone_max.svg", "zone_min.svg", "histogram_vy_1.svg",
                           "histogram_vx_1.svg", "histogram_w_1.svg", "histogram_vabs_1.svg", "histogram_ke_1.svg"}) {
    SCOPED_TRACE(name);
    const std::string svg = readAll(dir / name);
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("</svg>\n"), std::string::npos);
  }
  EXPECT_FALSE(fs::exists(dir / "histogram_vy_2.svg"));  // point 2 has no data
  EXPECT_NE(readAll(dir / "histogram_vy_1.svg").find("Analysis Point 1 Vertical Velocities (m/s)"),
            std::string::npos);
  EXPECT_NE(readAll(dir / "runout.svg").find("Cragwend Distribution"), std::string::npos);
  for (const auto& entry : fs::directory_iterator(dir)) EXPECT_NE(entry.path().extension(), ".tmp");

  // The pictures are drawn on surfaces of their own: the windows keep theirs.
  EXPECT_TRUE(p.surfaces.frmhisto1_pichisto1.ops().empty());
  EXPECT_TRUE(p.surfaces.frmrockposition_Picture1.ops().empty());
}

// The per-rock tables are written straight from the results: a row per rock
// and a row per stored step, in order.
TEST(ResultsExport, ThePerRockTablesHoldEveryRockAndStep) {
  OpenProject p;
  storeExampleRun(p);
  const fs::path dir = freshDir("tables");
  std::string error;
  ASSERT_TRUE(writeResultsFiles(p, dir.string(), error)) << error;
  const std::string rocks = readAll(dir / "rocks.csv");
  EXPECT_EQ(rocks.rfind("rock,end,net,endmode,nsteps,time_s,x_final_m,y_final_m,max_ke_kj,max_bounce_m,source,"
                        "rock_type,scale,mass_kg,x0_m,y0_m,vx0_m_s,vy0_m_s,w0_rad_s\n"
                        "1,stopped,,4,20,0.2,47,40,25.25,",
                        0),
            0u)
      << rocks.substr(0, 300);
  EXPECT_NE(rocks.find("\n3,time_out,,5,20,0.2,49,40,169.25,"), std::string::npos);
  const std::string steps = readAll(dir / "trajectories.csv");
  EXPECT_EQ(std::count(steps.begin(), steps.end(), '\n'), 1 + 3 * 21);
  EXPECT_EQ(steps.rfind("rock,step,t_s,x_m,y_m,vx_m_s,vy_m_s,w_rad_s,vabs_m_s,ke_kj\n1,0,0,25,70,3,-4,0.5,5,25.25\n",
                        0),
            0u);
  EXPECT_TRUE(steps.ends_with("\n3,20,0.2,49,40,5,-12,0.5,13,169.25\n"));
}

// Only the folder itself and its lock: nothing of a set was written, and
// no staging folder or temporary file is left in it or beside it.
void expectUntouched(const fs::path& dir, const std::set<std::string>& before) {
  std::set<std::string> now;
  for (const auto& entry : fs::directory_iterator(dir)) now.insert(entry.path().filename().string());
  now.erase(kOutputLockName);
  EXPECT_EQ(now, before);
  for (const auto& entry : fs::directory_iterator(dir.parent_path()))
    EXPECT_NE(entry.path().filename().string().rfind(outputLeftoverPrefix(dir.filename().string()), 0), 0u)
        << entry.path();
}

// A folder of the user's where a file of the set goes stops the export,
// naming it, before anything is written; the folder is left as it was.
TEST(ResultsExport, AFileThatCannotBeWrittenIsNamedInTheError) {
  OpenProject p;
  storeExampleRun(p);
  const fs::path dir = freshDir("stopped");
  fs::create_directories(dir / "trajectories.csv");
  std::string error;
  EXPECT_FALSE(writeResultsFiles(p, dir.string(), error));
  EXPECT_EQ(error, (dir / "trajectories.csv").string() + " could not be written: it is a folder, not a file. "
                   "Nothing in " + dir.string() + " was changed.");
  expectUntouched(dir, {"trajectories.csv"});
}

// A file whose contents cannot be made, while the files after it are being
// written at the same time: those stay unwritten even when they were made
// first, as if the files had been written one at a time; and an exception
// out of a file's writer reaches the caller.
TEST(ResultsExport, LaterFilesWaitForTheEarlierOnes) {
  OpenProject p;
  storeExampleRun(p);
  const fs::path dir = freshDir("ordered");
  ExportOptions o;
  o.record = RunRecord{};
  // Slow to fail, so that run.json after it is made in the meantime.
  o.extraFiles.emplace_back("refused.bin", [](std::ostream&) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return false;
  });
  std::string error;
  EXPECT_FALSE(writeResultsFiles(p, dir.string(), o, error));
  EXPECT_NE(error.find("could not be written: the contents could not be made. Nothing in " + dir.string() +
                       " was changed: it holds the results of the earlier run, if any (refused.bin, run.json, "
                       "report.html were not written for this run)."),
            std::string::npos)
      << error;
  EXPECT_NE(error.find("refused.bin"), std::string::npos);
  expectUntouched(dir, {});

  o.extraFiles = {{"thrown.bin", [](std::ostream&) -> bool { throw std::runtime_error("out of room"); }}};
  o.pictures.clear();
  EXPECT_THROW(writeResultsFiles(p, dir.string(), o, error), std::runtime_error);
  expectUntouched(dir, {});
}

std::set<std::string> filesIn(const fs::path& dir) {
  std::set<std::string> out;
  for (const auto& entry : fs::directory_iterator(dir)) out.insert(entry.path().filename().string());
  return out;
}

// A second export into the same folder replaces the first as a set: its
// files that the second does not write go, the engineer's own files stay,
// whatever their names.
TEST(ResultsExport, AnExportReplacesTheEarlierOneAsASet) {
  OpenProject p;
  storeExampleRun(p);
  const fs::path dir = freshDir("set");
  std::string error;
  ASSERT_TRUE(writeResultsFiles(p, dir.string(), error)) << error;
  ASSERT_TRUE(fs::exists(dir / "histogram_ke_1.svg"));
  ASSERT_TRUE(fs::exists(dir / "trajectories.csv"));
  std::ofstream(dir / "notes.txt") << "mine";
  std::ofstream(dir / "histogram_ke_2.svg") << "mine too, though the name is like ours";

  ExportOptions o;  // no trajectories, only the run plot
  o.pictures = {"runplot"};
  o.record = RunRecord{};
  ASSERT_TRUE(writeResultsFiles(p, dir.string(), o, error)) << error;
  const std::set<std::string> after = filesIn(dir);
  for (const char* gone : {"trajectories.csv", "histogram_ke_1.svg", "runout.svg", "zone_max.svg", "envelopes.svg"})
    EXPECT_FALSE(after.count(gone)) << gone;
  for (const char* kept : {"notes.txt", "histogram_ke_2.svg", "runplot.svg", "rocks.csv", "design.csv", "run.json", "report.html",
                           kResultsListName})
    EXPECT_TRUE(after.count(kept)) << kept;
  EXPECT_EQ(readAll(dir / "notes.txt"), "mine");

  // The list names exactly the files of the second export.
  const std::string list = readAll(dir / kResultsListName);
  EXPECT_NE(list.find("runplot.svg\n"), std::string::npos);
  EXPECT_EQ(list.find("trajectories.csv"), std::string::npos);
  EXPECT_EQ(list.find("notes.txt"), std::string::npos);
}

// Temporary files that a killed export left (of a process that no longer
// runs) are removed; those of a live process and foreign dot files stay.
TEST(ResultsExport, TemporaryFilesOfAKilledExportAreRemoved) {
  OpenProject p;
  storeExampleRun(p);
  const fs::path dir = freshDir("killed");
  fs::create_directories(dir);
  const std::string dead = ".rocks.csv.tmp-999999999-3", live = ".design.csv.tmp-1-0", foreign = ".notes.txt.tmp-999999999-0";
  // Named like ours, but not as this program names its temporaries.
  const std::string users = ".rocks.csv.tmp-999999x", users2 = ".rocks.csv.tmp-999999999-", users3 = ".rocks.csv.tmp-12-3x";
  for (const std::string& f : {dead, live, foreign, users, users2, users3}) std::ofstream(dir / f) << "part";
  std::string error;
  ASSERT_TRUE(writeResultsFiles(p, dir.string(), error)) << error;
  const std::set<std::string> after = filesIn(dir);
  EXPECT_FALSE(after.count(dead));
  EXPECT_TRUE(after.count(live));  // process 1 runs
  EXPECT_TRUE(after.count(foreign));
  for (const std::string& f : {users, users2, users3}) EXPECT_TRUE(after.count(f)) << f;
}

TEST(ResultsExport, ProgressIsToldAndCanCancel) {
  OpenProject p;
  storeExampleRun(p);
  const fs::path dir = freshDir("cancel");
  ExportOptions o;
  std::vector<std::string> told;
  o.progress = [&told](int done, int total, const std::string& name) {
    told.push_back(std::to_string(done) + "/" + std::to_string(total) + " " + name);
    return done < 2;
  };
  std::string error;
  EXPECT_FALSE(writeResultsFiles(p, dir.string(), o, error));
  EXPECT_EQ(error.rfind("The export was cancelled. Nothing in " + dir.string() + " was changed", 0), 0u) << error;
  EXPECT_NE(error.find("(rocks.csv, "), std::string::npos) << error;
  ASSERT_EQ(told.size(), 3u);
  EXPECT_EQ(told[0].rfind("0/", 0), 0u);
  EXPECT_NE(told[0].find(" summary.csv"), std::string::npos);
  expectUntouched(dir, {});
}

// The progress counts the files that are written, not pictures that have
// nothing to show (histograms of points no rock passed).
TEST(ResultsExport, ProgressCountsTheFilesWritten) {
  OpenProject p;
  storeExampleRun(p);
  const fs::path dir = freshDir("counted");
  ExportOptions o;
  int total = 0;
  std::set<std::string> told;
  o.progress = [&total, &told](int, int all, const std::string& name) {
    total = all;
    if (!name.empty()) told.insert(name);
    return true;
  };
  std::string error;
  ASSERT_TRUE(writeResultsFiles(p, dir.string(), o, error)) << error;
  std::set<std::string> written;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string()[0] != '.') written.insert(entry.path().filename().string());
  EXPECT_EQ(written, told);
  EXPECT_EQ(static_cast<int>(written.size()), total);
}

TEST(ResultsExport, PictureChoices) {
  std::set<std::string> chosen;
  std::string error;
  EXPECT_TRUE(parsePictureChoice("none", chosen, error));
  EXPECT_TRUE(chosen.empty());
  EXPECT_TRUE(parsePictureChoice("all", chosen, error));
  EXPECT_EQ(chosen.size(), std::size(kPictureGroups));
  EXPECT_TRUE(parsePictureChoice("zones,runplot", chosen, error));
  EXPECT_EQ(chosen, (std::set<std::string>{"runplot", "zones"}));
  for (const char* bad : {"zone", "runplot,", "", "ALL"}) {
    EXPECT_FALSE(parsePictureChoice(bad, chosen, error)) << bad;
    EXPECT_NE(error.find("runplot, runout, zones, histograms, envelopes"), std::string::npos);
  }
}

TEST(ResultsExport, AFolderThatTakesNoFilesIsRefusedBeforehand) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  const fs::path dir = freshDir("readonly");
  fs::create_directories(dir);
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  std::string error;
  EXPECT_FALSE(checkResultsFolder(dir.string(), error));
  EXPECT_NE(error.find("Cannot write into the folder"), std::string::npos);
  fs::permissions(dir, fs::perms::owner_all);
  EXPECT_TRUE(checkResultsFolder(dir.string(), error));
  EXPECT_TRUE(filesIn(dir).empty());  // the check leaves nothing behind
}

// 2,000 rocks that roll in tiny steps down the default slope and jitter on
// the way, 1,500 steps each: the run plot is a path per rock, thinned, and
// rsvg-convert (librsvg2-bin) renders it.
TEST(ResultsExport, ARunPlotOfTwoThousandRocksRendersInRsvg) {
  if (std::system("command -v rsvg-convert >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "rsvg-convert is not installed (Debian librsvg2-bin, listed in cragwend.sh)";
  OpenProject p;
  test::setDefaultSlope(p);
  std::vector<test::Track> tracks(2000);
  for (int k = 0; k < 2000; ++k)
    for (int s = 0; s < 1500; ++s) {
      const float x = 12 + 0.09f * s + 0.001f * k, wobble = 0.02f * static_cast<float>((s * 7 + k) % 5);
      tracks[static_cast<size_t>(k)].push_back({x, 78 - 0.03f * s + wobble, 1, -1, 0});
    }
  test::storeTracks(p, tracks);
  const fs::path dir = freshDir("rsvg");
  ExportOptions o;
  o.pictures = {"runplot"};
  std::string error;
  ASSERT_TRUE(writeResultsFiles(p, dir.string(), o, error)) << error;
  const auto bytes = fs::file_size(dir / "runplot.svg");
  EXPECT_LT(bytes, 25u << 20);
  const std::string svg = readAll(dir / "runplot.svg");
  EXPECT_GE(std::count(svg.begin(), svg.end(), '\n'), 2000);  // a path per rock at least
  const std::string command = "rsvg-convert -o '" + (dir / "runplot.png").string() + "' '" +
                              (dir / "runplot.svg").string() + "' 2>'" + (dir / "rsvg.txt").string() + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << readAll(dir / "rsvg.txt");
  EXPECT_GT(fs::file_size(dir / "runplot.png"), 1000u);
}

TEST(ResultsExport, BeforeAnyRunTheTablesHoldTheirHeaders) {
  OpenProject p;
  const fs::path dir = freshDir("empty");
  std::string error;
  ASSERT_TRUE(writeResultsFiles(p, dir.string(), error)) << error;
  EXPECT_EQ(readAll(dir / "summary.csv"),
            "point,x_m,passages,maxvx_m_s,minvx_m_s,maxvy_m_s,minvy_m_s,maxw_rad_s,minw_rad_s,maxvabs_m_s,minvabs_m_s,maxke_kj,minke_kj\n");
  EXPECT_EQ(readAll(dir / "runout.csv"), "bin,from_m,to_m,count,abandoned\n");
  EXPECT_FALSE(fs::exists(dir / "runplot.svg"));
}

TEST(ResultsExport, AFileInPlaceOfTheFolderIsAnError) {
  OpenProject p;
  storeExampleRun(p);
  const fs::path dir = freshDir("blocked");
  fs::create_directories(dir.parent_path());
  std::ofstream(dir) << "not a folder";
  std::string error;
  EXPECT_FALSE(writeResultsFiles(p, dir.string(), error));
  EXPECT_NE(error.find("blocked"), std::string::npos);
  EXPECT_EQ(readAll(dir), "not a folder");
}

}  // namespace
}  // namespace cragwend
