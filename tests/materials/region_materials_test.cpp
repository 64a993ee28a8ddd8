// SPDX-License-Identifier: GPL-3.0-or-later
// The regions' material names: kept in the companion file beside an
// unchanged project file, read back on open, refused when damaged, and gone
// with a new project.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/file_io.h"
#include "files/companion_file.h"
#include "files/new_project.h"
#include "files/project_files.h"
#include "support/file_contents.h"
#include "support/project_fixture.h"
#include "support/shell_run.h"

namespace cragwend {
namespace {

namespace fc = field::frmcoefficients;

// Round trips of real files in a scratch folder, checked through the project record. One test
// saves two projects that differ only in their region names, compares what reaches the disk, then
// opens both in turn over a project that already holds names. The other saves one good project and
// puts a different bad list beside it for each case, so a refusal can only come from that list.
class RegionMaterials : public test::ScratchFolderTest {
 protected:
  RegionMaterials() : ScratchFolderTest("cragwend-region-materials") {}
};

TEST_F(RegionMaterials, AreKeptBesideAnUnchangedProjectFileAndComeBackOnOpen) {
  OpenProject plain;
  test::confirmAll(plain);
  ASSERT_TRUE(saveProject(plain, path("plain.rox")).done);

  OpenProject named;
  test::confirmAll(named);
  named.record.setText(fc::txtmaterial, 2, "veg");
  named.record.setText(fc::txtmaterial, 4, "rock, jointed");
  ASSERT_TRUE(saveProject(named, path("named.rox")).done);
  EXPECT_EQ(test::contents(path("named.rox")), test::contents(path("plain.rox")));
  // With no region named, the save writes no companion at all.
  EXPECT_FALSE(std::filesystem::exists(path("plain.cragwend.json")));

  CompanionData c;
  ASSERT_EQ(readCompanionText(test::contents(path("named.cragwend.json")), c), "");
  // Item i belongs to region i + 1, so unnamed regions before the last named one stay as empty
  // strings; with region 4 the last, the list ends after four items, not 50.
  EXPECT_EQ(c.materials, (std::vector<std::string>{"", "veg", "", "rock, jointed"}));

  // Opened over a project whose regions carry other names: the file's names
  // replace every one of them.
  OpenProject q;
  for (int i = 1; i <= 50; ++i) q.record.setText(fc::txtmaterial, i, "old");
  ASSERT_TRUE(openProject(q, path("named.rox")).done);
  for (int i = 1; i <= 50; ++i)
    EXPECT_EQ(q.record.text(fc::txtmaterial, i), i == 2 ? "veg" : i == 4 ? "rock, jointed" : "") << i;
  // q still holds "veg" from named.rox here, so a project without a companion must clear the names
  // too.
  ASSERT_TRUE(openProject(q, path("plain.rox")).done);
  EXPECT_EQ(q.record.text(fc::txtmaterial, 2), "");

  newProject(named);
  for (int i = 1; i <= 50; ++i) EXPECT_EQ(named.record.text(fc::txtmaterial, i), "") << i;
}

TEST_F(RegionMaterials, ADamagedListRefusesTheOpenAndChangesNothing) {
  // The object is left open; each case adds its list and the closing brace.
  const std::string head = R"({"format": "cragwend companion", "version": 1, "materials": )";
  std::string fiftyOne = "[";
  for (int i = 0; i < 51; ++i) fiftyOne += std::string(i ? "," : "") + "\"a\"";
  fiftyOne += "]";
  // Messages count items from 1: the 3 in second place is materials(2).
  const std::pair<std::string, std::string> cases[] = {
      {"\"veg\"", "materials: not a list of names"},
      {"[\"veg\", 3]", "materials(2): not a text"},
      {fiftyOne, "materials: 51 names; the slope has at most 50 regions"},
  };
  OpenProject source;
  test::confirmAll(source);
  ASSERT_TRUE(saveProject(source, path("site.rox")).done);
  for (const auto& [list, message] : cases) {
    SCOPED_TRACE(list);
    std::string reason;
    ASSERT_TRUE(replaceFile(path("site.cragwend.json"), head + list + "}", reason)) << reason;
    OpenProject p;
    // A name set beforehand shows whether a refused open had already written into the record.
    p.record.setText(fc::txtmaterial, 1, "kept");
    const Verdict v = openProject(p, path("site.rox"));
    EXPECT_FALSE(v.done);
    EXPECT_NE(v.message.text.find(message), std::string::npos) << v.message.text;
    EXPECT_EQ(p.record.text(fc::txtmaterial, 1), "kept");
    EXPECT_EQ(p.datastatus(1), 0);
  }
}

}  // namespace
}  // namespace cragwend
