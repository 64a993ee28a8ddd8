// SPDX-License-Identifier: GPL-3.0-or-later
// docs/outputs.md against what a run writes: every file of an --out folder
// is documented, and every table's documented columns are its header, in
// order. A run with sources, rock types, nets, analysis points and a
// time-step check writes every kind of file.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <sstream>

#include "support/shell_run.h"

namespace cragwend {
namespace {

namespace fsys = std::filesystem;

const std::string kRunner = CRAGWEND_BINARY_DIR "/cragwend-run";

// The "Columns:" line of each "## NAME" section, as the names in backticks.
std::map<std::string, std::vector<std::string>> documentedColumns(const std::string& doc) {
  std::map<std::string, std::vector<std::string>> out;
  std::istringstream in(doc);
  std::string section;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("## ", 0) == 0) section = line.substr(3);
    if (line.rfind("Columns: ", 0) != 0) continue;
    std::vector<std::string>& names = out[section];
    const std::regex name("`([^`]+)`");
    for (std::sregex_iterator it(line.begin(), line.end(), name), end; it != end; ++it) names.push_back((*it)[1]);
  }
  return out;
}

std::vector<std::string> headerOf(const std::string& csv) {
  std::vector<std::string> out;
  std::istringstream row(csv.substr(0, csv.find('\n')));
  for (std::string cell; std::getline(row, cell, ',');) out.push_back(cell);
  return out;
}

class OutputsDoc : public test::ScratchFolderTest {
 protected:
  OutputsDoc() : ScratchFolderTest("cragwend-outputs-doc") {}
};

TEST_F(OutputsDoc, EveryFileAndColumnAnExportWritesIsDocumented) {
  const test::ShellOutcome o = runProgram(
      kRunner, {CRAGWEND_SOURCE_DIR "/examples/nets-and-analysis.rox", "--set", "sources(1).points=15,90 30,88",
                "--set", "sources(1).share=70", "--set", "sources(2).points=12,95", "--set", "sources(2).share=30",
                "--set", "rocks(1).shape=1", "--set", "rocks(1).a=0.4", "--set", "rocks(1).share=50", "--set",
                "rocks(2).shape=7", "--set", "rocks(2).b=0.8", "--set", "rocks(2).share=50", "--confirm", "--rocks",
                "12", "--threads", "2", "--trajectories", "--check-timestep", "--out", path("o")});
  ASSERT_EQ(o.status, 0) << o.err;
  const std::string doc = test::contents(CRAGWEND_SOURCE_DIR "/docs/outputs.md");
  const auto columns = documentedColumns(doc);
  int tables = 0;
  for (const auto& e : fsys::directory_iterator(path("o"))) {
    const std::string name = e.path().filename().string();
    if (name[0] == '.') continue;
    SCOPED_TRACE(name);
    // A file is named in the docs, or is one of a documented pattern.
    const bool pattern = std::regex_match(name, std::regex("histogram_(vy|vx|w|vabs|ke)_[1-5]\\.svg")) ||
                         std::regex_match(name, std::regex("histogram_bounce_[1-5]\\.svg"));
    const bool named = doc.find("`" + name + "`") != std::string::npos || doc.find("\n## " + name + "\n") != std::string::npos;
    EXPECT_TRUE(pattern || named) << "not in docs/outputs.md";
    if (!name.ends_with(".csv")) continue;
    ++tables;
    const auto documented = columns.find(name);
    ASSERT_NE(documented, columns.end()) << "no Columns: line in the section ## " << name;
    EXPECT_EQ(documented->second, headerOf(test::contents(e.path())));
  }
  EXPECT_GE(tables, 11);
  // And every documented table was written.
  for (const auto& [section, names] : columns) EXPECT_TRUE(fsys::exists(path("o/" + section))) << section;
}

}  // namespace
}  // namespace cragwend
