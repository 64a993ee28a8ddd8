// SPDX-License-Identifier: GPL-3.0-or-later
// The material column of an imported profile: picked by its header, carried
// through the simplification to the regions it covers most, and written
// into the regions' material names.
#include <gtest/gtest.h>

#include "editors/profile_import_editor.h"
#include "editors/profile_materials.h"
#include "files/profile_import.h"
#include "run/open_project.h"

namespace cragwend {
namespace {

namespace fc = field::frmcoefficients;

TEST(ProfileMaterials, AColumnNamedByTheHeaderGivesEachPointsSurface) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<std::string> materials;
  };
  const Case cases[] = {
      {"commas", "x,y,material\n10,80,veg\n20,70,scree\n", {"veg", "scree"}},
      {"semicolons, unit and quotes", "Chainage (m);Elevation (m);Surface class\n10;80;\"bare rock\"\n20;70;talus\n",
       {"bare rock", "talus"}},
      {"column first, a point without one", "class,x,y\nveg,10,80\n,20,70\n", {"veg", ""}},
      {"no material column", "x,y,code\n10,80,P1\n20,70,P2\n", {}},
      {"no header", "10,80,veg\n20,70,veg\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SurveyProfile p;
    std::string error;
    ASSERT_TRUE(readProfileText(c.text, p, error)) << error;
    EXPECT_EQ(p.materials, c.materials);
    ASSERT_EQ(p.points.size(), 2u);
    EXPECT_EQ(p.points[1].x, 20);
  }
}

// A region of the simplified profile takes the material over most of its
// length: here 1 m of veg, then 2.5 m of scree, then 1 m of veg again.
TEST(ProfileMaterials, ARegionTakesTheMaterialOverMostOfItsLength) {
  const SurveyProfile survey{{{0, 10, 1}, {1, 10, 2}, {2, 10, 3}, {4.5, 10, 4}, {5.5, 10, 5}, {9, 8, 6}},
                             "line",
                             "",
                             {"veg", "scree", "scree", "veg", "rock", ""}};
  EXPECT_EQ(keptRegionMaterials(survey, {survey.points[0], survey.points[4], survey.points[5]}),
            (std::vector<std::string>{"scree", "rock"}));
  EXPECT_EQ(keptRegionMaterials(survey, survey.points),
            (std::vector<std::string>{"veg", "scree", "scree", "veg", "rock"}));
  const SurveyProfile unnamed{survey.points, "line", ""};
  EXPECT_TRUE(keptRegionMaterials(unnamed, survey.points).empty());
}

TEST(ProfileMaterials, TheImportNamesTheRegionsAndSaysSo) {
  std::string text = "x,y,material\n";
  for (int i = 0; i < 60; ++i)  // more points than the editor has: simplified
    text += std::to_string(10 + i) + "," + std::to_string(80 - i - (i % 2)) + "," + (i < 30 ? "veg" : "rock") + "\n";
  SurveyProfile survey;
  std::string error;
  ASSERT_TRUE(readProfileText(text, survey, error)) << error;
  ProfileImport im;
  ASSERT_TRUE(prepareProfileImport(survey, im, error)) << error;
  ASSERT_EQ(im.materials.size(), im.points.size() - 1);
  EXPECT_EQ(im.materials.front(), "veg");
  EXPECT_EQ(im.materials.back(), "rock");
  EXPECT_NE(profileImportSummary(im).find("Materials: veg (regions 1-"), std::string::npos) << profileImportSummary(im);

  OpenProject p;
  for (int i = 1; i <= 50; ++i) p.record.setText(fc::txtmaterial, i, "old");
  applyProfileImport(p, im);
  for (size_t i = 1; i <= 50; ++i)
    EXPECT_EQ(p.record.text(fc::txtmaterial, static_cast<int>(i)), i <= im.materials.size() ? im.materials[i - 1] : "");

  // A profile that names no materials leaves the regions' names alone: they
  // still describe the coefficients, which the import does not touch.
  ProfileImport plain = im;
  plain.materials.clear();
  applyProfileImport(p, plain);
  EXPECT_EQ(p.record.text(fc::txtmaterial, 1), "veg");
  EXPECT_EQ(profileImportSummary(plain).find("Materials"), std::string::npos);
}

TEST(ProfileMaterials, TheSummaryListsEachNamesRegions) {
  EXPECT_EQ(regionMaterialsText({"veg", "veg", "rock", "veg", "", "rock"}),
            "veg (regions 1-2, 4), rock (regions 3, 6), (none) (region 5)");
}

}  // namespace
}  // namespace cragwend
