// Results export: the two tables and the set of pictures written into a
// folder, and a folder that cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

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
  const float vy[] = {-3.5f, -7.25f, -5};
  for (int k = 0; k < 3; ++k) {
    test::Track t;
    for (int s = 0; s <= 20; ++s) {
      const float x = 25 + 1.1f * s + k;
      t.push_back({x, 70 - 1.5f * s, 2, vy[k], 0.5f, 6, 12.5f * (k + 1)});
    }
    tracks.push_back(t);
  }
  test::storeTracks(p, tracks, {4, 4, 5});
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
            "point,x,passages,maxvx,minvx,maxvy,minvy,maxw,minw,maxvabs,minvabs,maxke,minke\n"
            "1,40,3,2,2,-3.5,-7.25,0.5,0.5,6,6,37.5,12.5\n"
            "2,150,0,No data,No data,No data,No data,No data,No data,No data,No data,No data,No data\n");

  // Final x: 47, 48 and 49 (abandoned) all in bin 8, [45, 50).
  const std::string runout = readAll(dir / "runout.csv");
  EXPECT_EQ(runout.rfind("bin,from,to,count,abandoned\n1,10,15,0,0\n", 0), 0u);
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
  EXPECT_EQ(rocks.rfind("rock,endmode,nsteps,xfinal,yfinal\n1,4,20,47,40\n2,4,20,48,40\n", 0), 0u);
  EXPECT_TRUE(rocks.ends_with("\n3,5,20,49,40\n"));
  const std::string steps = readAll(dir / "trajectories.csv");
  EXPECT_EQ(std::count(steps.begin(), steps.end(), '\n'), 1 + 3 * 21);
  EXPECT_EQ(steps.rfind("rock,step,x,y,vx,vy,w,vabs,ke\n1,0,25,70,2,-3.5,0.5,6,12.5\n", 0), 0u);
  EXPECT_TRUE(steps.ends_with("\n3,20,49,40,2,-5,0.5,6,37.5\n"));
}

// A file that cannot be written stops the export with its name; what was
// written before it stays, and nothing after it is begun.
TEST(ResultsExport, AFileThatCannotBeWrittenIsNamedInTheError) {
  OpenProject p;
  storeExampleRun(p);
  const fs::path dir = freshDir("stopped");
  fs::create_directories(dir / "trajectories.csv");
  std::string error;
  EXPECT_FALSE(writeResultsFiles(p, dir.string(), error));
  EXPECT_EQ(error, (dir / "trajectories.csv").string() + " could not be written: it is a folder, not a file");
  EXPECT_TRUE(fs::exists(dir / "rocks.csv"));
  EXPECT_FALSE(fs::exists(dir / "runplot.svg"));
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().rfind('.', 0), std::string::npos) << entry.path();
}

TEST(ResultsExport, BeforeAnyRunTheTablesHoldTheirHeaders) {
  OpenProject p;
  const fs::path dir = freshDir("empty");
  std::string error;
  ASSERT_TRUE(writeResultsFiles(p, dir.string(), error)) << error;
  EXPECT_EQ(readAll(dir / "summary.csv"),
            "point,x,passages,maxvx,minvx,maxvy,minvy,maxw,minw,maxvabs,minvabs,maxke,minke\n");
  EXPECT_EQ(readAll(dir / "runout.csv"), "bin,from,to,count,abandoned\n");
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
