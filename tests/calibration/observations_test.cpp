// SPDX-License-Identifier: GPL-3.0-or-later
// OBS.csv: the forms it takes, and the files it refuses, naming the line
// and the column.
#include <gtest/gtest.h>

#include "calibration/observations.h"

namespace cragwend {
namespace {

// Feeds OBS.csv text held in string literals to readObservations and checks the rows it yields or
// the message it returns. An empty return string means the text was accepted, and anything else is
// the refusal in full. The first test reads one text that mixes stop rows, passage rows and a row
// with both, then inspects the parsed fields. The second runs a table of unfit texts, each against
// an Observations that already holds a row, so that a partial read would show.
TEST(Observations, ReadsStopsHoldOutsMassesPassagesAndProfiles) {
  const char* text =
      "\xEF\xBB\xBF# test blocks of 2026\r\n"
      "Profile,x_stop_m,holdout,mass_kg,point_x_m,height_m,velocity_m_s,energy_kj\r\n"
      "north,120.5,,850,,,,\r\n"
      "\r\n"
      "north,131,1,,,,,\r\n"
      "\"south\",98.25,0,1200,,,,\r\n"
      "south,,,,60,1.5,12.25,\r\n"
      "north,140,,,75,,,88\r\n";
  Observations o;
  ASSERT_EQ(readObservations(text, o), "");
  // Eight lines give five rows: the comment, the header and the blank line yield none.
  ASSERT_EQ(o.rows.size(), 5u);
  // The header writes Profile with a capital, so column names match whatever their case.
  EXPECT_TRUE(o.hasProfileColumn);
  // Three rows say north and two say south, yet each profile is listed once.
  EXPECT_EQ(o.profiles(), (std::vector<std::string>{"north", "south"}));
  const ObservedBlock& a = o.rows[0];
  EXPECT_EQ(a.line, 3);
  EXPECT_EQ(*a.xStop, 120.5);
  // An empty holdout field reads as false, just as a 0 does.
  EXPECT_FALSE(a.holdout);
  EXPECT_EQ(*a.mass, 850);
  EXPECT_FALSE(a.pointX);
  EXPECT_TRUE(o.rows[1].holdout);
  // The quotes round this field in the text are not part of the name, so it joins the unquoted
  // south of the next row.
  EXPECT_EQ(o.rows[2].profile, "south");
  const ObservedBlock& passage = o.rows[3];
  EXPECT_FALSE(passage.xStop);
  EXPECT_EQ(*passage.pointX, 60);
  EXPECT_EQ(*passage.height, 1.5);
  EXPECT_EQ(*passage.velocity, 12.25);
  EXPECT_FALSE(passage.energy);
  // A row may give both a stop and a passage of the same block.
  EXPECT_EQ(*o.rows[4].xStop, 140);
  EXPECT_EQ(*o.rows[4].energy, 88);
}

TEST(Observations, RefusesAFileThatDoesNotFitNamingLineAndColumn) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "the file is empty: it needs a header line (x_stop_m, ...) and a row per observed block"},
      {"# only a comment\n", "the file is empty: it needs a header line (x_stop_m, ...) and a row per observed block"},
      {"x,y\n1,2\n",
       "line 1, column 1: unknown column \"x\"; the columns are x_stop_m, holdout, mass_kg, point_x_m, height_m, "
       "velocity_m_s, energy_kj, profile"},
      {"holdout,mass_kg\n0,12\n", "line 1: the header has no column x_stop_m (the stop positions, m)"},
      {"x_stop_m,X_STOP_M\n1,2\n", "line 1, column 2: the column x_stop_m is named twice"},
      {"x_stop_m\n", "the file holds no stop positions (x_stop_m)"},
      {"x_stop_m\n12\n13,1\n", "line 3 has 2 fields; the header names 1 columns"},
      {"x_stop_m\n12.5\nabc\n", "line 3, column x_stop_m: \"abc\" is not a number"},
      {"x_stop_m,holdout\n12.5,0\n\"12,5\",0\n",
       "line 3 has 3 fields; the header names 2 columns"},
      {"x_stop_m;holdout\n12,5;0\n",
       "line 1, column 1: unknown column \"x_stop_m;holdout\"; the columns are x_stop_m, holdout, mass_kg, "
       "point_x_m, height_m, velocity_m_s, energy_kj, profile"},
      {"x_stop_m\ninf\n", "line 2, column x_stop_m: \"inf\" is not a number"},
      {"x_stop_m,holdout\n12,yes\n", "line 2, column holdout: \"yes\" must be 0 or 1"},
      {"x_stop_m,mass_kg\n12,0\n", "line 2, column mass_kg: 0 must be above 0"},
      {"x_stop_m,point_x_m,height_m\n12,50,-1\n", "line 2, column height_m: -1 must be at least 0"},
      {"x_stop_m,point_x_m\n12,50\n",
       "line 2: a passage row (point_x_m) needs height_m, velocity_m_s or energy_kj"},
      {"x_stop_m,velocity_m_s\n12,5\n",
       "line 2: height_m, velocity_m_s and energy_kj are measured at a line: give point_x_m"},
      {"x_stop_m,holdout\n,1\n",
       "line 2, column x_stop_m: empty; a row needs a stop position or a passage (point_x_m)"},
      {"x_stop_m,profile\n12,north\n13,\n", "line 3, column profile: empty"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    Observations o;
    o.rows.push_back(ObservedBlock{});
    // The whole message is compared, so a change of wording in the reader has to be repeated in
    // the table.
    EXPECT_EQ(readObservations(text, o), message);
    EXPECT_EQ(o.rows.size(), 1u);  // nothing of a refused file is taken
  }
}

}  // namespace
}  // namespace cragwend
