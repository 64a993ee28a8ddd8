// SPDX-License-Identifier: GPL-3.0-or-later
// DXF drawings that would hang the reader, make it allocate what the file
// does not hold or read a value that is not one are refused naming the
// line; mirrored polylines are turned round and arcs said to be straightened.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "files/profile_import.h"
#include "support/file_contents.h"

namespace cragwend {
namespace {

// A drawing whose entities are the given groups ("code\nvalue\n" each).
std::string drawing(const std::string& entities) {
  return "0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n";
}

// An LWPOLYLINE of the points "x y" given, with its count and extra groups.
std::string lwpolyline(const std::vector<std::pair<std::string, std::string>>& points, const std::string& count,
                       const std::string& extra = "") {
  std::string s = "0\nLWPOLYLINE\n8\nPROFILE\n90\n" + count + "\n70\n0\n" + extra;
  for (const auto& [x, y] : points) s += "10\n" + x + "\n20\n" + y + "\n";
  return s;
}

const std::vector<std::pair<std::string, std::string>> kThree = {{"0", "50"}, {"20", "40"}, {"40", "20"}};

TEST(DxfImport, DrawingsTheReaderCannotTakeAreRefusedNamingTheLine) {
  struct Case {
    const char* what;
    std::string bytes, message;
  };
  const Case cases[] = {
      {"a line of 1,025 characters", "0\n" + std::string(1025, 'A') + "\n0\nEOF\n",
       "line 2 is 1025 characters long; a line of a DXF drawing has at most 1023"},
      {"a vertex count of 2^29", drawing(lwpolyline(kThree, "536870912")),
       "line 10: \"536870912\" is not a count this drawing can hold (group 90 of the LWPOLYLINE at line 5)"},
      {"a count of 2 with 3 vertices", drawing(lwpolyline(kThree, "2")),
       "the LWPOLYLINE at line 5 says it has 2 vertices and holds 3"},
      {"a count of 5 with 3 vertices", drawing(lwpolyline(kThree, "5")), "says it has 5 vertices and holds 3"},
      {"an x of nan", drawing(lwpolyline({{"0", "50"}, {"nan", "40"}}, "2")),
       "line 18: the x \"nan\" of the LWPOLYLINE at line 5 is not a number"},
      {"a y of abc", drawing(lwpolyline({{"0", "50"}, {"20", "abc"}}, "2")), "the y \"abc\" of the LWPOLYLINE"},
      {"another plane", drawing(lwpolyline(kThree, "3", "210\n1\n220\n0\n230\n0\n")),
       "the LWPOLYLINE at line 5 lies in another plane than the drawing's x-y plane"},
      {"a code that is no number", "0\nSECTION\nabc\nENTITIES\n", "line 3: \"abc\" is not a group code"},
      {"a group cut in two", "0\nSECTION\n2\n", "the drawing ends at line 3 inside a group"},
      {"binary", std::string("AutoCAD Binary DXF\r\n\x1a\0\0", 23), "holds bytes that are no text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SurveyProfile out;
    std::string error;
    EXPECT_FALSE(readProfileDxf(c.bytes, "", out, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST(DxfImport, MirroredPolylinesAreTurnedRoundAndArcsAreSaidToBeStraightened) {
  SurveyProfile out;
  std::string error;
  ASSERT_TRUE(readProfileDxf(drawing(lwpolyline(kThree, "3", "210\n0\n220\n0\n230\n-1\n")), "", out, error)) << error;
  ASSERT_EQ(out.points.size(), 3u);
  EXPECT_EQ(out.points[1].x, -20);
  EXPECT_EQ(out.points[1].y, 40);
  ASSERT_EQ(out.remarks.size(), 1u);
  EXPECT_NE(out.remarks[0].find("drawn from below (extrusion 0, 0, -1): its x is turned round"), std::string::npos);

  std::string bulged = lwpolyline({{"0", "50"}, {"20", "40"}}, "2");
  bulged.insert(bulged.find("10\n20\n"), "42\n0.5\n");
  ASSERT_TRUE(readProfileDxf(drawing(bulged), "", out, error)) << error;
  ASSERT_EQ(out.remarks.size(), 1u);
  EXPECT_NE(out.remarks[0].find("has arcs (bulges); the profile joins its vertices with straight lines"),
            std::string::npos);
  ASSERT_TRUE(readProfileDxf(drawing(lwpolyline(kThree, "3")), "", out, error)) << error;
  EXPECT_TRUE(out.remarks.empty());
}

// Every cut of a real drawing, and random bytes, are read or refused at once.
TEST(DxfImport, CutAndRandomDrawingsAreReadOrRefused) {
  const std::string good = test::contents(CRAGWEND_SOURCE_DIR "/tests/files/data/profile.dxf");
  SurveyProfile out;
  std::string error;
  ASSERT_TRUE(readProfileDxf(good, "", out, error)) << error;
  for (size_t cut = 0; cut < good.size(); cut += 7) readProfileDxf(good.substr(0, cut), "", out, error);
  std::mt19937 random(4);
  std::string noise(100000, '\0');
  for (int i = 0; i < 3; ++i) {
    for (char& c : noise) c = static_cast<char>(random());
    EXPECT_FALSE(readProfileDxf(noise, "", out, error));
    for (char& c : noise) c = "0123456789\n -.AEX"[random() % 17];
    readProfileDxf(noise, "", out, error);
  }
}

}  // namespace
}  // namespace cragwend
