// SPDX-License-Identifier: GPL-3.0-or-later
// --set edits of the sources and rock types are checked once all are
// applied, as the project's open would read them: an edit that would save
// a project that does not open again is refused, naming it, and nothing is
// saved; edits that make whole sources save a project that opens.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/shell_run.h"

namespace cragwend {
namespace {

const std::string kRunner = CRAGWEND_BINARY_DIR "/cragwend-run";
const std::string kDisc = CRAGWEND_SOURCE_DIR "/examples/disc.rox";

class SourcesEdits : public test::ScratchFolderTest {
 protected:
  SourcesEdits() : ScratchFolderTest("cragwend-sources-edits") {}
};

TEST_F(SourcesEdits, EditsThatWouldNotOpenAgainAreRefusedNamingTheEdit) {
  struct Case {
    std::vector<std::string> sets;
    std::string message;
  };
  const Case cases[] = {
      {{"sources(1).vx.sd=1.5"}, "--set sources(1).vx.sd=1.5: the sources and rock types would not open again: "
                                 "sources(1).vx: an exact value takes no sd"},
      {{"sources(1).share=50"}, "--set sources(1).share=50: the sources and rock types would not open again: "
                                "sources(1): a source needs at least one point"},
      {{"sources(1).points=20,75", "sources(1).share=1", "sources(1).vx.kind=uniform"},
       "--set sources(1).vx.kind=uniform: the sources and rock types would not open again: sources(1).vx: a uniform "
       "spread needs min and max"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    std::vector<std::string> args{kDisc};
    for (const std::string& s : c.sets) args.insert(args.end(), {"--set", s});
    args.insert(args.end(), {"--save", path("p.rox")});
    const test::ShellOutcome o = runProgram(kRunner, args);
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    EXPECT_FALSE(std::filesystem::exists(path("p.rox")));
  }
  // The same source made whole, in any order of its edits, saves and opens.
  const test::ShellOutcome saved =
      runProgram(kRunner, {kDisc, "--set", "sources(1).vx.sd=1.5", "--set", "sources(1).vx.kind=normal", "--set",
                           "sources(1).points=20,75", "--set", "sources(1).share=1", "--save", path("p.rox")});
  ASSERT_EQ(saved.status, 0) << saved.err;
  const test::ShellOutcome opened = runProgram(kRunner, {path("p.rox"), "--inspect"});
  EXPECT_EQ(opened.status, 0) << opened.err;
  EXPECT_NE(opened.out.find("\"sd\": 1.5"), std::string::npos);
}

}  // namespace
}  // namespace cragwend
