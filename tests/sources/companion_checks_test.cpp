// SPDX-License-Identifier: GPL-3.0-or-later
// A companion file is read whole or refused, naming the member: misspelt
// and unknown members, an sd of an exact value, a size that is no text, a
// version that only wraps to 1. A project whose sources would not open
// again is not saved, and its project file is left as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "files/companion_file.h"
#include "files/project_files.h"
#include "run/open_project.h"
#include "run/sources_edit.h"
#include "support/file_contents.h"
#include "support/project_fixture.h"

namespace cragwend {
namespace {

// A companion with one source whose vx is given by spread, and one rock type.
std::string companion(const std::string& vx, const std::string& rock = R"({"shape": 1, "a": 0.5, "density": 2200,
    "share": 100})", const std::string& top = R"("version": 1)") {
  return R"({"format": "cragwend companion", )" + top + R"(, "seed": "", "confirmed": true,
    "sources": [{"points": [[20, 75]], "share": 100, "vx": )" + vx + R"(}], "rocks": [)" + rock + "]}";
}

const std::string kExact = R"({"kind": "exact", "value": 1})";

TEST(CompanionChecks, TheReaderRefusesWhatItWouldLoseNamingTheMember) {
  struct Case {
    const char* what;
    std::string text, message;
  };
  const Case cases[] = {
      {"sd of an exact value", companion(R"({"kind": "exact", "value": 1, "sd": 1.5})"),
       "sources(1).vx: unknown member \"sd\" (the members are kind, value)"},
      {"a misspelt bound", companion(R"({"kind": "normal", "mean": 1, "sd": 0.5, "mni": 0})"),
       "sources(1).vx: unknown member \"mni\" (the members are kind, mean, sd, min, max)"},
      {"a uniform spread with only min", companion(R"({"kind": "uniform", "min": 0})"),
       "sources(1).vx: a uniform spread needs min and max"},
      {"a size that is a number", companion(kExact, R"({"shape": 1, "a": 0.5, "density": 2200, "share": 100, "size": 3})"),
       "rocks(1).size: exact, scale or mass, as a text"},
      {"an unknown member of a rock type",
       companion(kExact, R"({"shape": 1, "a": 0.5, "density": 2200, "share": 100, "colour": "red"})"),
       "rocks(1): unknown member \"colour\""},
      {"an unknown member of the file", companion(kExact, R"({"shape": 1, "a": 0.5, "density": 2200, "share": 100})",
                                                  R"("version": 1, "sorces": [])"),
       "unknown member \"sorces\""},
      {"a version 2^32 + 1", companion(kExact, R"({"shape": 1, "a": 0.5, "density": 2200, "share": 100})",
                                       R"("version": 4294967297)"),
       "the companion file is of version 4294967297; this program reads version 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CompanionData out;
    const std::string why = readCompanionText(c.text, out);
    EXPECT_NE(why.find(c.message), std::string::npos) << why;
    EXPECT_TRUE(out.sources.empty());
  }
  CompanionData out;
  EXPECT_EQ(readCompanionText(companion("1.5"), out), "sources(1).vx: not an object");
  EXPECT_EQ(readCompanionText(companion(R"({"kind": "exact", "value": 1.5})"), out), "");
}

class CompanionSave : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("cragwend-companion-save-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

// Each edit leaves sources that a save would write and the open refuse:
// the save is refused before the project file is touched.
TEST_F(CompanionSave, SourcesThatWouldNotOpenAgainAreNotSaved) {
  struct Case {
    std::vector<std::string> edits;
    std::string seed, message;
  };
  const Case cases[] = {
      {{"sources(1).vx.sd=1.5"}, "", "sources(1).vx: an exact value takes no sd"},
      {{"sources(1).share=50"}, "", "sources(1): a source needs at least one point"},
      {{"sources(1).points=20,75", "sources(1).share=1", "sources(1).vx.sd=1.5"}, "",
       "sources(1).vx: an exact value takes no sd"},
      {{"sources(1).points=20,75", "sources(1).share=1", "sources(1).vx.kind=uniform"}, "",
       "sources(1).vx: a uniform spread needs min and max"},
      {{"rocks(1).shape=1", "rocks(1).a=1", "rocks(1).density=2000", "rocks(1).share=1", "rocks(1).mass.kind=uniform"},
       "", "rocks(1).mass: a mass spread is given, but rocks(1).size is not mass"},
      {{}, "\xff\xfe seed", "the random seed"},
  };
  const std::string path = (dir_ / "p.rox").string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    OpenProject p;
    ASSERT_TRUE(saveProject(p, path).done);
    const std::string before = test::contents(path);
    for (const std::string& e : c.edits) {
      std::string error;
      ASSERT_TRUE(setSourcesField(p.sources, e, error)) << e << ": " << error;
    }
    if (!c.seed.empty()) p.record.setText(field::frmadvanced::txtseed, c.seed);
    const Verdict v = saveProject(p, path);
    EXPECT_FALSE(v.done);
    EXPECT_NE(v.message.text.find(c.message), std::string::npos) << v.message.text;
    EXPECT_EQ(test::contents(path), before);
    EXPECT_FALSE(std::filesystem::exists(companionPath(path)));
  }
}

}  // namespace
}  // namespace cragwend
