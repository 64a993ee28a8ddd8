// SPDX-License-Identifier: GPL-3.0-or-later
// Material libraries: the file form and its refusals, the checks of an
// entry, the edits of the user's library, where the libraries are found,
// the built-in library's published figures, and a material picked for a
// region.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "base/file_io.h"
#include "materials/material_paths.h"
#include "materials/segment_materials.h"
#include "run/open_project.h"
#include "support/file_contents.h"
#include "support/shell_run.h"

namespace cragwend {
namespace {

// Gives each caller its own copy of an entry that is filled in only partly. It has en, en_dev and
// mu but no et, rolling or ledge, so the tests can tell a value that is given from one that is
// absent. Its source is of the calibrated kind, with site, blocks, fit and date and no citation.
Material veg() {
  Material m;
  m.name = "veg";
  m.values[index(Coefficient::en)] = 0.3;
  m.values[index(Coefficient::en_dev)] = 0.05;
  m.values[index(Coefficient::mu)] = 0.55;
  m.ranges[index(Coefficient::en)] = CoefficientRange{0.1, 0.5};
  m.source.site = "north.rox";
  m.source.blocks = 24;
  m.source.fit = "D 0.12 below 0.39";
  m.source.date = "2026-05-01";
  m.note = "calibrated";
  return m;
}

// Takes two entries of different shape through write, read and write again: one with a range and a
// calibrated source, one with a negative ledge and only a citation. Comparing the second text with
// the first shows that a file read and saved without a change comes out the same.
TEST(MaterialLibrary, WritesWhatItReadsBack) {
  MaterialLibrary lib;
  lib.materials.push_back(veg());
  Material published;
  published.name = "bedrock";
  published.values[index(Coefficient::ledge)] = -12.5;
  published.source.citation = "A. Author (2000), A table, A journal 1, 1-2";
  lib.materials.push_back(published);
  const std::string text = writeMaterialLibraryText(lib);
  MaterialLibrary back;
  ASSERT_EQ(readMaterialLibraryText(text, back), "");
  EXPECT_EQ(back.materials, lib.materials);
  EXPECT_EQ(writeMaterialLibraryText(back), text);
}

// Each case pairs a file's text with the exact message the reader returns; an empty message would
// mean success. Entries are counted from 1 in the messages, so a fault in the second entry is
// reported as materials(2).
TEST(MaterialLibrary, RefusesAFileThatDoesNotFitNamingTheEntry) {
  // Stops just before the value of "materials", so each case that uses it supplies that value and
  // the closing brace. With "{}}" added, an object stands where the list belongs.
  const std::string head = R"({"format": "cragwend materials", "version": 1, "materials": )";
  const std::pair<std::string, std::string> cases[] = {
      {"not json", "the material library is not valid JSON"},
      {R"({"format": "cragwend companion", "version": 1})", "the file is not a Cragwend material library"},
      {R"({"format": "cragwend materials", "version": 2, "materials": []})",
       "the material library is of version 2; this program reads version 1"},
      {head + "{}}", "materials: not a list"},
      {head + R"([{"en": 0.3}]})", "materials(1): name is missing"},
      {head + R"([{"name": "a"}, {"name": "b", "en": "high"}]})", "materials(2).en: not a number"},
      {head + R"([{"name": "a", "en": 1.5}]})", "materials(1): en lies outside what the editors accept (from 0 to 1)"},
      {head + R"([{"name": "a", "ledge": -200}]})",
       "materials(1): ledge lies outside what the editors accept (from -180 to 180)"},
      {head + R"([{"name": "a", "ranges": {"mu": [0.6, 0.4]}}]})", "materials(1): the range of mu: min must be below max"},
      {head + R"([{"name": "a", "ranges": {"mu": [0.4]}}]})", "materials(1).ranges.mu: a range is [min, max]"},
      {head + R"([{"name": "a", "ranges": {"friction": [0, 1]}}]})",
       "materials(1).ranges.friction: not a coefficient; the coefficients are en, et, rolling, mu, ledge, en_dev, "
       "et_dev, rolling_dev, mu_dev"},
      {head + R"([{"name": "a", "en_deviation": 0.1}]})",
       "materials(1).en_deviation: unknown member; an entry has name, en, et, rolling, mu, ledge, en_dev, et_dev, "
       "rolling_dev, mu_dev, ranges, source and note"},
      {head + R"([{"name": "a", "source": {"blocks": -1}}]})", "materials(1).source.blocks: a whole number of blocks"},
      {head + R"([{"name": "a"}, {"name": "a"}]})", "materials(2): the name \"a\" is taken by materials(1)"},
      {head + R"([{"name": " a"}]})", "materials(1): the name \" a\" starts or ends with a blank"},
      {head + "[{\"name\": \"a\\nb\"}]}", "materials(1): the name \"a\nb\" holds a line break or a control character"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    MaterialLibrary lib;
    // The target already holds one entry, so a reader that emptied the library or added to it
    // before refusing would show as a count other than 1.
    lib.materials.push_back(veg());
    EXPECT_EQ(readMaterialLibraryText(text, lib), message);
    ASSERT_EQ(lib.materials.size(), 1u);  // nothing of a refused file is taken
  }
}

// The user's library is the one edited, while the built-in one is passed along only for its names.
// The steps build on each other: veg is added, renamed to grass, then removed, with refused edits
// in between.
TEST(MaterialLibrary, EditsKeepNamesUniqueAcrossBothLibraries) {
  MaterialLibrary builtin;
  Material b;
  b.name = "STONE: Flysch";
  builtin.materials.push_back(b);
  MaterialLibrary user;
  std::string error;
  ASSERT_TRUE(addMaterial(user, veg(), &builtin, error)) << error;
  EXPECT_FALSE(addMaterial(user, veg(), &builtin, error));
  EXPECT_EQ(error, "there is a material \"veg\" already; choose another name");
  // This name exists only in the built-in library, so the refusal can come only from the check
  // against that one.
  EXPECT_FALSE(addMaterial(user, b, &builtin, error));
  Material bad = veg();
  // A free name leaves the value as the only ground for refusal: mu is 2, and the limit is 1.
  bad.name = "other";
  bad.values[index(Coefficient::mu)] = 2;
  EXPECT_FALSE(addMaterial(user, bad, &builtin, error));
  EXPECT_EQ(error, "mu lies outside what the editors accept (from 0 to 1)");
  ASSERT_EQ(user.materials.size(), 1u);

  Material renamed = veg();
  renamed.name = "grass";
  // The entry is looked up by its old name and takes the new one from the replacement, so a rename
  // is a replace as well.
  ASSERT_TRUE(replaceMaterial(user, "veg", renamed, &builtin, error)) << error;
  EXPECT_EQ(user.materials[0].name, "grass");
  ASSERT_TRUE(replaceMaterial(user, "grass", renamed, &builtin, error)) << error;  // its own name is no clash
  // A rename is held to the same rule as an addition: grass cannot take a name the built-in
  // library uses.
  EXPECT_FALSE(replaceMaterial(user, "grass", b, &builtin, error));
  EXPECT_FALSE(replaceMaterial(user, "nothing", veg(), &builtin, error));
  EXPECT_EQ(error, "there is no material \"nothing\" in the library");
  EXPECT_TRUE(removeMaterial(user, "grass"));
  // The first call already took the entry out, and removing a name that is not there reports
  // false.
  EXPECT_FALSE(removeMaterial(user, "grass"));
  EXPECT_TRUE(user.materials.empty());
}

// The tests of this fixture redirect the data folder through environment variables, which belong
// to the whole process. The values found at the start are put back at the end, so that later tests
// do not look into a scratch folder.
class LibraryFiles : public test::ScratchFolderTest {
 protected:
  LibraryFiles() : ScratchFolderTest("cragwend-material-files") {}
  void SetUp() override {
    ScratchFolderTest::SetUp();
    for (const char* v : {"XDG_DATA_HOME", "HOME"})
      if (const char* old = std::getenv(v)) saved_.emplace_back(v, old);
  }
  void TearDown() override {
    for (const auto& [k, v] : saved_) ::setenv(k.c_str(), v.c_str(), 1);
    ScratchFolderTest::TearDown();
  }

 private:
  // Name and value are held as copies, because the pointer getenv returns may no longer be good
  // once setenv has changed the variable.
  std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(LibraryFiles, TheUsersLibraryLivesInTheDataFolderAndSurvivesAFailedSave) {
  ::setenv("XDG_DATA_HOME", path("data").c_str(), 1);
  EXPECT_EQ(userMaterialsPath(), path("data") + "/cragwend/materials.json");
  ::setenv("XDG_DATA_HOME", "relative/data", 1);  // not absolute: ignored, as XDG says
  ::setenv("HOME", path("home").c_str(), 1);
  // The path follows the environment at each call: with the relative folder passed over, it falls
  // back to .local/share under HOME.
  EXPECT_EQ(userMaterialsPath(), path("home") + "/.local/share/cragwend/materials.json");

  ::setenv("XDG_DATA_HOME", path("data").c_str(), 1);
  MaterialLibraries libs;
  std::string error;
  ASSERT_TRUE(loadMaterialLibraries(libs, error)) << error;  // no user file yet: empty
  EXPECT_TRUE(libs.user.materials.empty());
  libs.user.materials.push_back(veg());
  ASSERT_TRUE(saveMaterialLibrary(userMaterialsPath(), libs.user, error)) << error;
  // Loaded into a fresh object, so the entry found below must have come from the disk and not from
  // the library that was saved.
  MaterialLibraries again;
  ASSERT_TRUE(loadMaterialLibraries(again, error)) << error;
  ASSERT_NE(again.find("veg"), nullptr);
  EXPECT_EQ(*again.find("veg"), veg());

  // A damaged file is refused, naming it, and no save has touched it.
  std::string reason;
  // Writes the broken text straight to the file, past the library's own writer, which would only
  // produce valid JSON.
  ASSERT_TRUE(replaceFile(userMaterialsPath(), "{broken", reason));
  EXPECT_FALSE(loadMaterialLibraries(again, error));
  // The message is the file's path, a colon and the reader's own refusal, the same text as for a
  // file that is not JSON at all.
  EXPECT_EQ(error, userMaterialsPath() + ": the material library is not valid JSON");
  EXPECT_FALSE(again.builtin.materials.empty());  // the built-in one is still read
}

// The built-in library: the published table, every figure with its
// citation and a note that it is a starting range, each value inside its
// range, and nothing it does not know (sliding friction, ledge deviation).
TEST_F(LibraryFiles, TheBuiltInLibraryCarriesThePublishedFiguresWithTheirCitation) {
  const std::string file = builtinMaterialsPath(programFolder());
  ASSERT_FALSE(file.empty());
  MaterialLibrary lib;
  std::string error;
  ASSERT_TRUE(loadMaterialLibrary(file, false, lib, error)) << error;
  ASSERT_EQ(lib.materials.size(), 19u);
  for (const Material& m : lib.materials) {
    SCOPED_TRACE(m.name);
    EXPECT_NE(m.source.citation.find("doi:10.1016/S0098-3004(02)00025-0"), std::string::npos);
    EXPECT_NE(m.note.find("starting range for calibration"), std::string::npos);
    for (Coefficient c : {Coefficient::en, Coefficient::et, Coefficient::rolling}) {
      // Both must be present before the next two lines dereference them, so a missing one ends the
      // test here.
      ASSERT_TRUE(m.value(c) && m.range(c));
      EXPECT_LE(m.range(c)->min, *m.value(c));
      EXPECT_GE(m.range(c)->max, *m.value(c));
    }
    // Absent is not the same as zero: 0 would be an acceptable mu, whereas no value leaves the
    // region's own figure alone when the material is picked.
    EXPECT_FALSE(m.value(Coefficient::mu));
    EXPECT_FALSE(m.value(Coefficient::ledge));
  }
  // Two rows of the table as published: normal and tangential restitution
  // in per cent, rolling friction as tan(beta).
  const Material* carbonate = lib.find("STONE: Carbonate rocks");
  ASSERT_NE(carbonate, nullptr);
  // The library holds restitution as a fraction, so 65 per cent is 0.65. Exact comparison works
  // because the same decimal read from the file and written here gives the same double.
  EXPECT_EQ(*carbonate->value(Coefficient::en), 0.65);
  EXPECT_EQ(*carbonate->value(Coefficient::et), 0.75);
  EXPECT_EQ(*carbonate->value(Coefficient::rolling), 0.3);
  const Material* alluvial = lib.find("STONE: Alluvial, lacustrine, marine, eluvial and colluvial deposits");
  ASSERT_NE(alluvial, nullptr);
  EXPECT_EQ(*alluvial->value(Coefficient::en), 0.15);
  EXPECT_EQ(*alluvial->value(Coefficient::rolling), 0.8);
}

// A picked material is written into the project's record as text, coefficient by coefficient, in
// the row of its region. Here en goes to Text1, en_dev to Text4 and mu to Text3 of the second
// coefficient window, while et, which veg lacks, keeps its text.
TEST(SegmentMaterials, PickingAMaterialFillsWhatItGivesAndLeavesTheRest) {
  OpenProject p;
  const std::string etBefore = p.record.text(coefficientField(Coefficient::et), 3);
  applyMaterial(p, 3, veg());
  EXPECT_EQ(p.record.text(field::frmcoefficients::txtmaterial, 3), "veg");
  EXPECT_EQ(p.record.text(field::frmcoefficients::Text1, 3), "0.3");
  EXPECT_EQ(p.record.text(field::frmcoefficients::Text4, 3), "0.05");
  EXPECT_EQ(p.record.text(field::frmcoefficients2::Text3, 3), "0.55");
  EXPECT_EQ(p.record.text(coefficientField(Coefficient::et), 3), etBefore);
  EXPECT_EQ(p.record.text(field::frmcoefficients::Text1, 2), ".7");  // its neighbour untouched

  // The way back: the region's row is read as a material. Its et of 0.5 is the project's own
  // figure, since veg gave none.
  const Material read = regionMaterial(p, 3);
  EXPECT_EQ(read.name, "veg");
  EXPECT_EQ(*read.value(Coefficient::en), 0.3);
  EXPECT_EQ(*read.value(Coefficient::et), 0.5);

  MaterialLibraries libs;
  libs.user.materials.push_back(veg());
  OpenProject q;
  // Here only the names are set, as in a project that states its materials but has not taken their
  // coefficients yet. Regions 1 and 4 share veg, and region 2 names one that neither library
  // holds.
  q.record.setText(field::frmcoefficients::txtmaterial, 1, "veg");
  q.record.setText(field::frmcoefficients::txtmaterial, 2, "clay");
  q.record.setText(field::frmcoefficients::txtmaterial, 4, "veg");
  const LibraryFill fill = fillRegionsFromLibrary(q, 11, libs);
  EXPECT_EQ(q.record.text(field::frmcoefficients::Text1, 4), "0.3");
  EXPECT_EQ(q.record.text(field::frmcoefficients::Text1, 2), ".7");
  // Each name is listed once, although veg filled two regions.
  EXPECT_EQ(libraryFillText(fill),
            "Materials filled from the library: veg; not in the library (their coefficients are left as they were): "
            "clay");
}

}  // namespace
}  // namespace cragwend
