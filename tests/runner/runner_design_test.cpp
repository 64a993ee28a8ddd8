// SPDX-License-Identifier: GPL-3.0-or-later
// cragwend-run's design outputs: the end modes in its report, the design
// tables in its --out folder, and --seed as the advanced options' seed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/shell_run.h"

namespace cragwend {
namespace {

namespace fsys = std::filesystem;

const std::string kExample = CRAGWEND_SOURCE_DIR "/examples/nets-and-analysis.rox";

using test::contents;

class RunnerDesign : public test::ScratchFolderTest {
 protected:
  RunnerDesign() : ScratchFolderTest("cragwend-runner-design") {}

  // Runs the runner on the example with the arguments; its standard output.
  std::string run(const std::string& args) const {
    const fsys::path out = dir_ / "stdout.txt";
    const std::string command = "'" CRAGWEND_BINARY_DIR "/cragwend-run' '" + kExample + "' " + args + " >'" +
                                out.string() + "' 2>/dev/null";
    const int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << command;
    return contents(out);
  }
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

// report.html in a real browser: headless Chromium (Debian
// chromium-headless-shell) loads it, its text holds the numbers of
// design.csv and nets.csv, and it prints to PDF.
TEST_F(RunnerDesign, TheReportOpensInABrowserAndPrints) {
  if (std::system("command -v chromium-headless-shell >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "chromium-headless-shell is not installed (listed in cragwend.sh)";
  run("--rocks 30 --seed 5 --pictures runplot,envelopes --out '" + path("out") + "'");
  const fsys::path report = dir_ / "out" / "report.html";
  ASSERT_TRUE(fsys::exists(report));
  const std::string browser = "chromium-headless-shell --no-sandbox --disable-gpu --user-data-dir='" +
                              path("profile") + "' ";
  const std::string dom = browser + "--dump-dom 'file://" + report.string() + "' >'" + path("dom.html") + "' 2>/dev/null";
  ASSERT_EQ(std::system(dom.c_str()), 0);
  // The page as the browser parsed it, its tags dropped: the text a reader sees.
  std::string text;
  bool inTag = false;
  for (char c : contents(dir_ / "dom.html")) {
    if (c == '<') inTag = true;
    else if (c == '>') { inTag = false; text += ' '; }
    else if (!inTag) text += c;
  }
  EXPECT_NE(text.find("Rockfall run report"), std::string::npos);
  // Every statistic of design.csv and every count of nets.csv is on the page.
  std::istringstream design(contents(dir_ / "out" / "design.csv"));
  std::string line;
  std::getline(design, line);  // header
  int numbers = 0;
  while (std::getline(design, line)) {
    std::istringstream cells(line);
    std::string cell;
    for (int c = 0; std::getline(cells, cell, ','); ++c) {
      if (c < 4 || cell.empty()) continue;
      EXPECT_NE(text.find(" " + cell + " "), std::string::npos) << cell << " of " << line;
      ++numbers;
    }
  }
  EXPECT_GT(numbers, 100);
  const std::string pdf = browser + "--print-to-pdf='" + path("report.pdf") + "' 'file://" + report.string() +
                          "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(pdf.c_str()), 0);
  EXPECT_EQ(contents(dir_ / "report.pdf").rfind("%PDF", 0), 0u);
}

// A table of more columns than an A4 page holds was clipped when printed
// (the nets' energies were lost after "Height largest"): every table of the
// report has at most 13 columns, the wide ones split with their first
// column repeated, and every column of nets.csv is still on the page.
TEST_F(RunnerDesign, EveryTableOfTheReportFitsAPrintedPage) {
  run("--rocks 10 --seed 5 --pictures none --out '" + path("out") + "'");
  const std::string html = contents(dir_ / "out" / "report.html");
  int tables = 0;
  for (size_t at = html.find("<table"); at != std::string::npos; at = html.find("<table", at + 1)) {
    const size_t end = html.find("</tr>", at);
    const std::string head = html.substr(at, end - at);
    size_t columns = 0;
    for (size_t c = head.find("<t"); c != std::string::npos; c = head.find("<t", c + 1))
      columns += head.compare(c, 4, "<th>") == 0 || head.compare(c, 4, "<td>") == 0;
    EXPECT_LE(columns, 13u) << head.substr(0, 200);
    ++tables;
  }
  EXPECT_GT(tables, 5);
  for (const char* caption : {"Energy largest (kJ)", "Energy 98% (kJ)", "Height largest (m)", "Flew over"})
    EXPECT_NE(html.find(std::string("<th>") + caption + "</th>"), std::string::npos) << caption;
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
