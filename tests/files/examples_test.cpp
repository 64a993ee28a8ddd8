// SPDX-License-Identifier: GPL-3.0-or-later
// The example projects read and written again: every record comes back
// byte for byte, so every field's value and the rock body survive.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "files/project_files.h"
#include "files/project_writer.h"
#include "run/open_project.h"

namespace cragwend {
namespace {

namespace fsys = std::filesystem;

TEST(Examples, EveryExampleOpensAndIsWrittenBackUnchanged) {
  const fsys::path folder = fsys::path(CRAGWEND_SOURCE_DIR) / "examples";
  int seen = 0;
  for (const auto& entry : fsys::directory_iterator(folder)) {
    if (entry.path().extension() != ".rox") continue;
    ++seen;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    OpenProject p;
    const Verdict v = openProject(p, entry.path().string());
    ASSERT_TRUE(v.done) << v.message.text;
    std::string again, reason;
    ASSERT_TRUE(writeProjectText(p, again, reason)) << reason;
    EXPECT_EQ(again, bytes.str()) << entry.path();
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(p.datastatus(i), kConfirmed) << entry.path();
  }
  EXPECT_GE(seen, 5);
}

}  // namespace
}  // namespace cragwend
