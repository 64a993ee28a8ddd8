// SPDX-License-Identifier: GPL-3.0-or-later
// Reading surveyed profiles: the text forms (separators, decimal commas,
// header lines that pick the columns), DXF drawings with and without a
// polyline, and the refusals that name the line or what is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "files/profile_import.h"
#include "support/file_contents.h"

namespace cragwend {
namespace {

namespace fsys = std::filesystem;

// The folder is fixed at build time from the source tree, so the drawings are found whatever the
// working directory is.
const fsys::path kData = fsys::path(CRAGWEND_SOURCE_DIR) / "tests/files/data";

// A point as the reader should return it. line is held against the point's place: for text the
// file's line counted from 1, with header, comment and blank lines included; for a drawing the
// vertex's number, also from 1.
struct Expected {
  double x, y;
  int line;
};

// Compares the points exactly. The co-ordinates here, such as 20.5 and 70.25, have exact binary
// forms, so EXPECT_EQ on doubles needs no tolerance; a case with a value like 0.1 would rest on
// how the reader rounds.
TEST(ProfileText, ReadsEveryUsualForm) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<Expected> points;
  };
  const Case cases[] = {
      {"commas", "10,80\n20,70\n", {{10, 80, 1}, {20, 70, 2}}},
      {"commas and blanks", "10.5, 80\n 20 , 70.25 \n", {{10.5, 80, 1}, {20, 70.25, 2}}},
      {"semicolons, decimal commas", "x;y\n10;80\n20,5;70,25\n", {{10, 80, 2}, {20.5, 70.25, 3}}},
      {"tabs", "chainage\televation\n10\t80\n20\t70\n", {{10, 80, 2}, {20, 70, 3}}},
      {"blanks", "10 80\n  20    70.5\n", {{10, 80, 1}, {20, 70.5, 2}}},
      {"blanks, decimal commas", "1,5 80\n2,25 70\n", {{1.5, 80, 1}, {2.25, 70, 2}}},
      {"header picks swapped columns", "Point,Elevation (m),Chainage (m)\n1,80,10\n2,70,20\n",
       {{10, 80, 2}, {20, 70, 3}}},
      {"header names only y", "Station No;RL\n12;80\n13;70\n", {{12, 80, 2}, {13, 70, 3}}},
      {"header of other names", "a b\n10 80\n20 70\n", {{10, 80, 2}, {20, 70, 3}}},
      {"mark, comment, blank lines, CRLF, quotes", "\xEF\xBB\xBF# surveyed 2026\r\n\"x\",\"y\"\r\n\r\n\"10\",\"80\"\r\n20,70\r\n",
       {{10, 80, 4}, {20, 70, 5}}},
      {"point codes beside the numbers", "10,80,P1\n20,70,P2\n", {{10, 80, 1}, {20, 70, 2}}},
      {"negative and exponent", "-2.5 1e3\n0 999\n", {{-2.5, 1000, 1}, {0, 999, 2}}},
  };
  for (const Case& c : cases) {
    SurveyProfile p;
    std::string error;
    ASSERT_TRUE(readProfileText(c.text, p, error)) << c.name << ": " << error;
    // Has to be an ASSERT: the loop below indexes p.points by the expected count and would read
    // past the end of a shorter result.
    ASSERT_EQ(p.points.size(), c.points.size()) << c.name;
    for (std::size_t i = 0; i < c.points.size(); ++i) {
      EXPECT_EQ(p.points[i].x, c.points[i].x) << c.name << " point " << i;
      EXPECT_EQ(p.points[i].y, c.points[i].y) << c.name << " point " << i;
      EXPECT_EQ(p.points[i].place, c.points[i].line) << c.name << " point " << i;
    }
    EXPECT_EQ(p.placeName, "line");
  }
}

TEST(ProfileText, RefusalsNameTheLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "the file holds no numbers: a profile needs lines of x and y"},
      {"x,y\n\n# nothing yet\n", "the file holds no numbers: a profile needs lines of x and y"},
      {"10,80\nend of survey\n", "line 2 holds no numbers"},
      {"10,80\n\n20\n", "line 3 has 1 value; x is taken from column 1 and y from column 2"},
      {"x;y\n10;80\n20;7x\n", "line 3: \"7x\" in column 2 (y) is not a number"},
      {"Elevation,Chainage\n80,10\n,20\n", "line 3: \"\" in column 1 (y) is not a number"},
  };
  for (const auto& [text, message] : cases) {
    SurveyProfile p;
    std::string error;
    EXPECT_FALSE(readProfileText(text, p, error)) << text;
    EXPECT_EQ(error, message) << text;
  }
}

// The columns are chosen by what the header means, the data deciding
// between two candidates for x; where it cannot tell, the import is refused
// naming the columns; the columns taken are said.
TEST(ProfileText, ColumnsAreChosenByWhatTheHeaderMeans) {
  struct Case {
    const char* what;
    // Built with a length where the text holds NUL bytes, at which a plain C string would end. The
    // 26 bytes of the UTF-16 case are two for the mark and two for each of 12 characters; the NUL
    // is written \000 before a digit, so that "\0001" is a NUL and then the character 1.
    std::string text;
    std::vector<Expected> points;
    std::string said;  // the remark, or the refusal
  };
  // A column that stays the same gives no distance along the profile. With Offset 0 in each row x
  // comes from Distance; with Chainage 250 in each row it comes from Offset, whose -10, 0 and 12
  // vary.
  const Case cases[] = {
      {"a point number is no chainage", "Point,Distance,Elevation\n1,0,80\n2,15,70\n3,35,60\n",
       {{0, 80, 2}, {15, 70, 3}, {35, 60, 4}}, "Columns: x from column 2 (Distance), y from column 3 (Elevation)"},
      {"a constant offset is no x", "Point,Distance,Offset,Elevation\n1,0,0,80\n2,15,0,70\n3,35,0,60\n",
       {{0, 80, 2}, {15, 70, 3}, {35, 60, 4}}, "Columns: x from column 2 (Distance), y from column 4 (Elevation)"},
      {"a cross-section: the offset is x", "Chainage,Offset,Elevation\n250,-10,80\n250,0,75\n250,12,60\n",
       {{-10, 80, 2}, {0, 75, 3}, {12, 60, 4}}, "Columns: x from column 2 (Offset), y from column 3 (Elevation)"},
      {"codes beside the numbers", "Code;Ch;RL\nTOE;10;80\nCREST;20;70\n", {{10, 80, 2}, {20, 70, 3}},
       "Columns: x from column 2 (Ch), y from column 3 (RL)"},
      {"UTF-16 with its mark", std::string("\xFF\xFEx\0,\0y\0\n\0001\0,\0002\0\n\0003\0,\0004\0\n\0", 26),
       {{1, 2, 2}, {3, 4, 3}}, "Columns: x from column 1 (x), y from column 2 (y)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SurveyProfile p;
    std::string error;
    ASSERT_TRUE(readProfileText(c.text, p, error)) << error;
    ASSERT_EQ(p.points.size(), c.points.size());
    for (std::size_t i = 0; i < c.points.size(); ++i) {
      EXPECT_EQ(p.points[i].x, c.points[i].x) << i;
      EXPECT_EQ(p.points[i].y, c.points[i].y) << i;
    }
    ASSERT_EQ(p.remarks.size(), 1u);
    EXPECT_EQ(p.remarks[0], c.said);
  }
  // In the second text the data cannot settle the choice: Chainage runs 0, 10, 20 while Offset
  // runs -10, 0, 12. The last text is given a length so that the NUL after its 1 does not end it.
  const std::pair<std::string, std::string> refused[] = {
      {"Point,Easting,Northing,Elevation\n1,500100,4200200,80\n2,500110,4200230,70\n",
       "the header names \"Easting\" and \"Northing\", co-ordinates in plan, and no distance along the profile"},
      {"Chainage,Offset,Elevation\n0,-10,80\n10,0,75\n20,12,60\n",
       "the columns \"Chainage\" and \"Offset\" all vary, and a profile has one x"},
      {std::string("x,y\n1\0,2\n", 10), "the file holds NUL bytes"},
  };
  for (const auto& [text, message] : refused) {
    SurveyProfile p;
    std::string error;
    EXPECT_FALSE(readProfileText(text, p, error));
    // rfind from position 0 can match just at the start, so this asks whether the error begins
    // with message and leaves the rest of its wording free.
    EXPECT_EQ(error.rfind(message, 0), 0u) << error;
  }
}

// An empty layer name means the first polyline of the drawing. The name "profile" finds the layer
// that the next test's refusal lists as "PROFILE", so upper and lower case do not matter in the
// match.
TEST(ProfileDxf, TakesTheFirstPolylineOrTheOneOnTheLayer) {
  const std::string bytes = test::contents(kData / "profile.dxf");
  struct Case {
    const char* layer;
    std::vector<Expected> points;  // line: the vertex
  };
  // The drawing's block holds a polyline too (a frame); it is not an entity
  // of the drawing and is never taken.
  const Case cases[] = {
      {"", {{0, 1250.5, 1}, {12.5, 1244, 2}, {30, 1230.25, 3}}},  // the POLYLINE on layer Survey
      {"profile", {{100, 520, 1}, {110, 515.5, 2}, {125, 500, 3}, {140, 498, 4}}},  // the LWPOLYLINE
  };
  for (const Case& c : cases) {
    SurveyProfile p;
    std::string error;
    ASSERT_TRUE(readProfileDxf(bytes, c.layer, p, error)) << c.layer << ": " << error;
    ASSERT_EQ(p.points.size(), c.points.size()) << c.layer;
    for (std::size_t i = 0; i < c.points.size(); ++i) {
      EXPECT_EQ(p.points[i].x, c.points[i].x) << c.layer << " vertex " << i;
      EXPECT_EQ(p.points[i].y, c.points[i].y) << c.layer << " vertex " << i;
      EXPECT_EQ(p.points[i].place, c.points[i].line) << c.layer << " vertex " << i;
    }
    EXPECT_EQ(p.placeName, "vertex");
  }
}

TEST(ProfileDxf, RefusesADrawingWithoutThePolyline) {
  SurveyProfile p;
  // One error string serves the three calls, so each refusal has to replace the text before it,
  // not add to it.
  std::string error;
  EXPECT_FALSE(readProfileDxf(test::contents(kData / "no-polyline.dxf"), "", p, error));
  EXPECT_EQ(error, "the drawing has no LWPOLYLINE or POLYLINE");
  EXPECT_FALSE(readProfileDxf(test::contents(kData / "profile.dxf"), "Ground", p, error));
  EXPECT_EQ(error, "the drawing has no polyline on layer \"Ground\"; its polylines are on \"Survey\", \"PROFILE\"");
  EXPECT_FALSE(readProfileDxf("not a drawing at all", "", p, error));
  EXPECT_EQ(error, "line 1: \"not a drawing at all\" is not a group code (not a DXF drawing, or a damaged one)");
}

TEST(ProfileImport, ReadsChecksAndShiftsAFile) {
  // The survey's chainage starts at 0, so x is shifted; its elevations are
  // inside the editor's range and stay.
  ProfileImport im;
  std::string error;
  ASSERT_TRUE(importProfile((kData / "profile.dxf").string(), "", im, error)) << error;
  // The offset is the amount added: the first vertex has x 0 in the drawing and 10 after the
  // import. y gets 0, so the third vertex keeps its 1230.25.
  EXPECT_EQ(im.xoffset, 10);
  EXPECT_EQ(im.yoffset, 0);
  ASSERT_EQ(im.points.size(), 3u);
  EXPECT_EQ(im.points[0].x, 10);
  EXPECT_EQ(im.points[2].y, 1230.25);
  EXPECT_EQ(im.note, "Imported from profile.dxf, shifted by x +10 m, y 0 m");
}

TEST(ProfileImport, RefusalsStartWithTheFileName) {
  const fsys::path dir = fsys::temp_directory_path() / "cragwend_profile_import_test";
  fsys::create_directories(dir);
  const fsys::path csv = dir / "survey.csv";
  {
    std::ofstream(csv) << "ch,z\n0,100\n5,90\n4,80\n";
  }
  struct Case {
    fsys::path file;
    const char* layer;
    const char* reason;
  };
  const Case cases[] = {
      {csv, "", "line 4: x goes back from 5 to 4; the profile's x must rise (or stay) from point to point"},
      {csv, "PROFILE", "a layer can be chosen only in a DXF drawing"},
      {dir / "missing.csv", "", "the file does not exist"},
      {kData / "no-polyline.dxf", "", "the drawing has no LWPOLYLINE or POLYLINE"},
  };
  for (const Case& c : cases) {
    ProfileImport im;
    std::string error;
    EXPECT_FALSE(importProfile(c.file.string(), c.layer, im, error)) << c.file;
    EXPECT_EQ(error, "The profile could not be imported from " + c.file.string() + ": " + c.reason);
  }
  fsys::remove_all(dir);
}

// What a refusal quotes of the file is cut: a 10 MB field is not echoed
// whole; and a file past the limit is refused naming the limit.
TEST(ProfileImport, RefusalsQuoteLittleAndNameTheSizeLimit) {
  SurveyProfile p;
  std::string error;
  // 10u << 20 is 10 * 1048576 = 10485760 characters, the count that the message gives in place of
  // the full field.
  const std::string huge(10u << 20, 'z');
  EXPECT_FALSE(readProfileText("x,y\n1,2\n3," + huge + "\n", p, error));
  EXPECT_LT(error.size(), 200u);
  EXPECT_NE(error.find("line 3: \"zzzz"), std::string::npos) << error.substr(0, 200);
  EXPECT_NE(error.find("... (10485760 characters)\" in column 2 (y) is not a number"), std::string::npos)
      << error.substr(0, 200);

  const fsys::path big = fsys::temp_directory_path() / ("cragwend-big-profile-" + std::to_string(::getpid()) + ".csv");
  { std::ofstream(big) << "x,y\n"; }
  // Grows the small file to one byte past the limit, filled with NULs, so no string of 64 MB is
  // needed. NUL bytes are a reason for refusal too; that the size is named here shows that it is
  // looked at first.
  fsys::resize_file(big, kMaxProfileFileBytes + 1);
  EXPECT_FALSE(readProfileFile(big.string(), "", p, error));
  EXPECT_EQ(error, "the file is larger than 64 MB, the most a profile may be");
  fsys::remove(big);
}

}  // namespace
}  // namespace cragwend
