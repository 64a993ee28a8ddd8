// SPDX-License-Identifier: GPL-3.0-or-later
// cragwend-run --import-profile and --version; cragwend --version.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>

#include <nlohmann/json.hpp>

#include "base/number_text.h"
#include "files/profile_import.h"
#include "files/project_files.h"
#include "run/open_project.h"
#include "support/file_contents.h"
#include "support/shell_run.h"

namespace cragwend {
namespace {

namespace fsys = std::filesystem;

using Outcome = test::ShellOutcome;

// Each test runs a built program through the shell and compares its exit status, standard output
// and standard error. The files a test needs go in the fixture's scratch folder, whose names
// path() builds.
class RunnerImport : public test::ScratchFolderTest {
 protected:
  RunnerImport() : ScratchFolderTest("cragwend-import") {}
  // Runs program with the arguments (already quoted as the shell needs).
  Outcome run(const std::string& program, const std::string& args) const {
    // Only the program's name is quoted here. The arguments reach the shell as written, so a
    // caller puts its own quotes around every path.
    return shell(test::shellQuoted(program) + " " + args);
  }
};

const std::string kRunner = CRAGWEND_BINARY_DIR "/cragwend-run";
const std::string kProgram = CRAGWEND_BINARY_DIR "/cragwend";

TEST_F(RunnerImport, VersionOfBothPrograms) {
  // regex_match must cover the whole text, so the pattern's closing newline also proves that
  // nothing follows the version.
  const std::regex version("[0-9]+\\.[0-9]+(\\.[0-9]+)?\n");
  Outcome o = run(kRunner, "--version");
  EXPECT_EQ(o.status, 0);
  // An ASSERT, because substr(13) below skips exactly this 13-character prefix and would throw on
  // a shorter output.
  ASSERT_EQ(o.out.rfind("cragwend-run ", 0), 0u) << o.out;
  EXPECT_TRUE(std::regex_match(o.out.substr(13), version)) << o.out;
  // The runner's own checks are done by now, so a skip here gives up only the second program's.
  if (!fsys::exists(kProgram)) GTEST_SKIP() << "the program is not built (CRAGWEND_GUI off)";
  // Answered before any window or display is needed.
  o = run(kProgram, "--version");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, "cragwend " + o.out.substr(9));
  EXPECT_TRUE(std::regex_match(o.out.substr(9), version)) << o.out;
}

TEST_F(RunnerImport, PrintsTheOffsetAndTheDifferenceAndFillsTheRows) {
  {
    // The inner block closes the stream, so the whole survey is on disk before the runner reads
    // it.
    std::ofstream csv(path("survey.csv"));
    csv << "Chainage (m);Elevation (m)\n";
    // A fall of 0.5 a step with a ripple of 0, 0.01 or 0.02, and one spike: row 60 is 1003 + 0 -
    // 30 = 973, between 970.52 and 969.51.
    for (int i = 0; i <= 120; ++i) csv << i << ";" << (i == 60 ? 1003 : 1000) + 0.01 * (i % 3) - 0.5 * i << "\n";
  }
  const Outcome o = run(kRunner, "--import-profile '" + path("survey.csv") + "' --save '" + path("p.rox") + "'");
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("imported profile: " + path("survey.csv") + "\n"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("  Points: 121 in the file, 50 kept\n"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("  Offset: x +10 m, y 0 m (added to the survey's co-ordinates)\n"), std::string::npos) << o.out;
  // The difference printed is the one the import computed, to the millimetre.
  ProfileImport im;
  std::string error;
  ASSERT_TRUE(importProfile(path("survey.csv"), "", im, error)) << error;
  EXPECT_GT(im.largestDifference, 0.005);
  // Had the spike been dropped, the difference would be near 3, far above this bound.
  EXPECT_LT(im.largestDifference, 0.02);  // the roughness; the bump at 60 m is kept
  // The same file is imported in this process for the expected figure, rounded to thousandths:
  // 0.0123 would become 12 / 1000 = 0.012.
  EXPECT_NE(o.out.find("  Largest vertical difference: " + generalText(std::round(im.largestDifference * 1000) / 1000) +
                       " m\n"),
            std::string::npos)
      << o.out;

  OpenProject p;
  ASSERT_TRUE(openProject(p, path("p.rox")).done);
  EXPECT_EQ(p.datastatus(1), kRecheck);  // filled as typed, waiting for OK
  EXPECT_EQ(p.run.slope.nslopepoints, 50);
  EXPECT_EQ(p.record.text(field::frmcoordinates::Text1, 1), "10");
  EXPECT_EQ(p.record.text(field::frmcoordinates::Text2, 1), "1000");
  // The last chainage, 120, moved by the same offset of 10 as the first, which went from 0 to 10.
  EXPECT_EQ(p.record.text(field::frmcoordinates::Text1, 50), "130");
  EXPECT_EQ(p.record.text(field::frmcoordinates::Text1, 51), "");
}

// run.json names the import as it was given, so the run can be made again.
TEST_F(RunnerImport, TheRunRecordNamesTheImport) {
  const std::string example = CRAGWEND_SOURCE_DIR "/examples/disc.rox";
  OpenProject p;
  ASSERT_TRUE(openProject(p, example).done);
  {
    std::ofstream csv(path("same.csv"));
    // The example's own ground line, up to where its outline turns back.
    for (int i = 1; i <= p.run.slope.nslopepoints; ++i) {
      namespace fc = field::frmcoordinates;
      // The import refuses an x that goes back, so copying stops before the first such row; an
      // equal x passes. Row 1 has no row before it to compare.
      if (i > 1 && p.record.value(fc::Text1, i) < p.record.value(fc::Text1, i - 1)) break;
      csv << p.record.text(field::frmcoordinates::Text1, i) << " " << p.record.text(field::frmcoordinates::Text2, i)
          << "\n";
    }
  }
  const Outcome o = run(kRunner, "--import-profile '" + path("same.csv") +
                                     "' --confirm --rocks 2 --pictures none --out '" + path("out") + "' '" + example + "'");
  ASSERT_EQ(o.status, 0) << o.err;
  const auto j = nlohmann::json::parse(test::contents(path("out") + "/run.json"));
  // The edits do not follow the command line's order: --confirm was given before --rocks but is
  // listed last. --pictures and --out are not listed.
  EXPECT_EQ(j["edits"], nlohmann::json::array({"--import-profile " + path("same.csv"), "--rocks 2", "--confirm"}));
}

TEST_F(RunnerImport, RefusalsSayWhatIsWrongWithStatus2) {
  {
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // first case runs.
    std::ofstream(path("back.txt")) << "10 80\n20 70\n15 60\n";
  }
  const std::pair<std::string, std::string> cases[] = {
      {"--import-profile '" + path("back.txt") + "'",
       "cragwend-run: The profile could not be imported from " + path("back.txt") +
           ": line 3: x goes back from 20 to 15; the profile's x must rise (or stay) from point to point\n"},
      {"--import-profile '" + path("back.txt") + "' --layer PROFILE",
       "cragwend-run: The profile could not be imported from " + path("back.txt") +
           ": a layer can be chosen only in a DXF drawing\n"},
      {"--new --layer PROFILE",
       "cragwend-run: --layer chooses the polyline of --import-profile; give --import-profile FILE.dxf\n"
       "Try 'cragwend-run --help'.\n"},
  };
  for (const auto& [args, message] : cases) {
    const Outcome o = run(kRunner, args);
    EXPECT_EQ(o.status, 2) << args;
    // The whole of standard error is compared, so an extra warning fails the test too. Only the
    // misuse of --layer adds the hint about --help.
    EXPECT_EQ(o.err, message);
    EXPECT_EQ(o.out, "");
  }
}

}  // namespace
}  // namespace cragwend
