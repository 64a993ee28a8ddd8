// cragwend-run's design outputs: the end modes in its report, the design
// tables in its --out folder, and --seed as the advanced options' seed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace cragwend {
namespace {

namespace fsys = std::filesystem;

const std::string kExample = CRAGWEND_SOURCE_DIR "/examples/nets-and-analysis.rox";

std::string contents(const fsys::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class RunnerDesign : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fsys::temp_directory_path() / ("cragwend-runner-design-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fsys::remove_all(dir_);
    fsys::create_directories(dir_);
  }
  void TearDown() override { fsys::remove_all(dir_); }

  // Runs the runner on the example with the arguments; its standard output.
  std::string run(const std::string& args) const {
    const fsys::path out = dir_ / "stdout.txt";
    const std::string command = "'" CRAGWEND_BINARY_DIR "/cragwend-run' '" + kExample + "' " + args + " >'" +
                                out.string() + "' 2>/dev/null";
    const int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << command;
    return contents(out);
  }
  std::string path(const char* name) const { return (dir_ / name).string(); }

  fsys::path dir_;
};

TEST_F(RunnerDesign, ReportsEndModesAndWritesTheDesignTables) {
  const std::string report = run("--rocks 6 --out '" + path("out") + "'");
  EXPECT_NE(report.find("\nend modes: "), std::string::npos) << report;
  EXPECT_NE(report.find(" caught by net 2, "), std::string::npos) << report;
  EXPECT_EQ(report.find("advice:"), std::string::npos);  // no rock runs out of steps here
  for (const char* name : {"design.csv", "envelopes.csv", "nets.csv", "net_impacts.csv", "rocks.csv"})
    EXPECT_TRUE(fsys::exists(dir_ / "out" / name)) << name;

  // With 300 steps most rocks are abandoned: the report says so and advises.
  const std::string short_ = run("--rocks 6 --set frmadvanced.Text12=300");
  EXPECT_NE(short_.find("\nadvice: "), std::string::npos) << short_;
  EXPECT_NE(short_.find("\"Max Array Size\""), std::string::npos);
}

TEST_F(RunnerDesign, SeedOptionIsTheRandomSeedField) {
  run("--rocks 3 --seed 42 --trajectories --out '" + path("option") + "'");
  run("--rocks 3 --set frmadvanced.txtseed=42 --trajectories --out '" + path("field") + "'");
  run("--rocks 3 --trajectories --out '" + path("none") + "'");
  const std::string option = contents(dir_ / "option" / "trajectories.csv");
  EXPECT_EQ(option, contents(dir_ / "field" / "trajectories.csv"));
  EXPECT_NE(option, contents(dir_ / "none" / "trajectories.csv"));
}

}  // namespace
}  // namespace cragwend
