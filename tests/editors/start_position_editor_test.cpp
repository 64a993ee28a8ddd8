// SPDX-License-Identifier: GPL-3.0-or-later
// The start position editor: placing with the left button, the rotation
// buttons and their limits, OK's boundary test, the toolbar command and the
// right-button zoom.
#include <gtest/gtest.h>

#include <cmath>

#include "editors/rock_types_editor.h"
#include "editors/slope_editor.h"
#include "editors/start_position_editor.h"
#include "model/rock_body.h"
#include "run/open_project.h"
#include "support/project_fixture.h"

namespace cragwend {
namespace {

namespace fs = field::frmstartposition;
namespace fr = field::frmrocktypes;

// A project with the default slope confirmed and a square of side 2 as the
// rock (vertices at +/-1 about the centroid).
struct SquareRock : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(okSlope(p).done);
    clickRockOption(p, 7);
    p.record.setText(fr::text, 2, "2");
    ASSERT_TRUE(okRockTypes(p).done);
  }
  OpenProject p;
};

TEST_F(SquareRock, PlacingWritesTwoDecimalTextsAndDrawsTheRockThere) {
  placeRock(p, 1234.5f, 40.0f);
  EXPECT_EQ(p.record.text(fs::Text5), "1234.50");
  EXPECT_EQ(p.record.text(fs::Text6), "40.00");
  placeRock(p, 25.004f, -3.25f);
  EXPECT_EQ(p.record.text(fs::Text5), "25.00");
  EXPECT_EQ(p.record.text(fs::Text6), "-3.25");
  // The rock's first edge starts at vertex 1 (-1, -1) from the rounded point.
  const auto& ops = p.surfaces.frmstartposition_Picture1.ops();
  ASSERT_EQ(ops.size(), 11u + 4u);  // the slope's 11 segments, the square's 4 edges
  EXPECT_FLOAT_EQ(ops[11].x1, 24.0f);
  EXPECT_FLOAT_EQ(ops[11].y1, -4.25f);
}

TEST_F(SquareRock, DragFollowsThePointerUntilTheButtonIsReleased) {
  placeRock(p, 30, 60);
  dragRock(p, 31, 61);
  EXPECT_EQ(p.record.text(fs::Text5), "31.00");
  releasePlacement(p);
  EXPECT_EQ(p.views.frmstartposition.rockplaced, 1);
  dragRock(p, 40, 50);
  EXPECT_EQ(p.record.text(fs::Text5), "31.00") << "no placement is in progress";
}

TEST_F(SquareRock, TypingAPositionMovesTheDrawnRock) {
  p.record.setText(fs::Text5, "50");
  const auto& ops = p.surfaces.frmstartposition_Picture1.ops();
  ASSERT_EQ(ops.size(), 15u);
  EXPECT_FLOAT_EQ(ops[11].x1, 49.0f);
  p.record.setText(fs::Text5, "");
  EXPECT_FLOAT_EQ(p.surfaces.frmstartposition_Picture1.ops()[11].x1, -1.0f) << "an empty text draws at x 0";
}

TEST_F(SquareRock, RotationButtonsActOnlyOnceTheRockIsPlaced) {
  rotateRock(p, +5);
  EXPECT_EQ(p.record.text(fs::Text1), "0");
  EXPECT_FLOAT_EQ(p.run.rock.xrock(2), 1.0f);

  placeRock(p, 25, 70);
  releasePlacement(p);
  const float r = std::sqrt(2.0f), a0 = p.run.rock.vertexangle0(2);  // vertex 2 at (1, -1)
  rotateRock(p, +5);
  EXPECT_EQ(p.record.text(fs::Text1), "5");
  // Anticlockwise by 5 degrees about the centroid, radius kept.
  EXPECT_NEAR(p.run.rock.vertexangle0(2), a0 + 0.0872664f, 1e-6f);
  EXPECT_NEAR(p.run.rock.xrock(2), r * std::cos(a0 + 0.0872664f), 1e-5f);
  EXPECT_NEAR(p.run.rock.yrock(2), r * std::sin(a0 + 0.0872664f), 1e-5f);
  EXPECT_NEAR(p.run.rock.vertexangle(2), p.run.rock.vertexangle0(2), 0);

  rotateRock(p, -1);
  EXPECT_EQ(p.record.text(fs::Text1), "4");
  EXPECT_NEAR(p.run.rock.vertexangle0(2), a0 + 0.0872664f - 0.0174533f, 1e-6f);
}

TEST_F(SquareRock, RotationAngleWrapsAtThreeSixtyAndStopsAtZero) {
  placeRock(p, 25, 70);
  releasePlacement(p);
  struct Case {
    const char* before;
    int step;
    const char* after;
    bool turns;
  };
  const Case cases[] = {
      {"359", +1, "0", true},   {"355", +5, "0", true}, {"0", -1, "0", false},
      {"3", -5, "3", false},    {"3", -1, "2", true},   {"358", +5, "363", true},
  };
  for (const auto& c : cases) {
    p.record.setText(fs::Text1, c.before);
    const float x = p.run.rock.xrock(1);
    rotateRock(p, c.step);
    EXPECT_EQ(p.record.text(fs::Text1), c.after) << c.before << " " << c.step;
    EXPECT_EQ(p.run.rock.xrock(1) != x, c.turns) << c.before << " " << c.step;
  }
}

TEST_F(SquareRock, RotationStartsFromTheStartOrientationAfterARun) {
  placeRock(p, 25, 70);
  releasePlacement(p);
  const float a0 = p.run.rock.vertexangle0(1);
  p.run.rock.vertexangle(1) = 2.0f;  // where the last rock of a run ended
  rotateRock(p, +1);
  EXPECT_NEAR(p.run.rock.vertexangle0(1), a0 + 0.0174533f, 1e-6f);
}

TEST_F(SquareRock, OkKeepsTheRockInsideTheSlopeExtentAndAboveTheSurface) {
  const char* const outside = "The rock is outside the allowable boundary";
  const char* const below = "The rock must start above the slope surface";
  struct Case {
    const char *x, *y;
    const char* message;  // empty: accepted
  };
  // Extents: x 10 to 160, y from 15; the square reaches 1 m either side.
  const Case cases[] = {
      {"25", "70", ""},      {"5", "70", outside},    {"10.5", "70", outside}, {"159.5", "70", outside},
      {"80", "15.5", outside}, {"80", "900", ""},   // no upper bound: the closing line at y 80 is ground too
      {"11", "70", below},   // the slope's corner (10, 70) lies inside the square
      {"159", "16", below},  // within the extent, but under the last segment (y 15.33 at x 158)
      {"70", "20", below},   // under the ground of the segment from (53, 25) to (80, 25)
      {"70", "26.5", ""},    // just above it
      {"70", "25.5", below}, // the segment cuts through the square
  };
  for (const auto& c : cases) {
    p.record.setText(fs::Text5, c.x);
    p.record.setText(fs::Text6, c.y);
    p.datastatus(5) = kRecheck;
    const Verdict v = okStartPosition(p);
    EXPECT_EQ(v.done, *c.message == 0) << c.x << "," << c.y;
    EXPECT_EQ(v.message.text, c.message) << c.x << "," << c.y;
    EXPECT_EQ(p.datastatus(5), *c.message == 0 ? kConfirmed : kRecheck);
    if (!v.done) {
      EXPECT_TRUE(v.namesField()) << c.x << "," << c.y;
    }
  }
}

// A profile with an overhang: the rock may start under the overhang above
// the lower ground, but not inside the overhanging rock itself, where the
// nearest surface below is its underside.
TEST(StartPosition, AnOverhangHasGroundBelowItsUnderside) {
  OpenProject p;
  namespace fc = field::frmcoordinates;
  const char* const rows[][2] = {{"10", "80"}, {"10", "20"}, {"100", "20"}, {"100", "60"},
                                 {"40", "50"}, {"40", "55"}, {"110", "70"}};
  for (int i = 8; i <= 12; ++i) {
    p.record.setText(fc::Text1, i, "");
    p.record.setText(fc::Text2, i, "");
  }
  for (int i = 0; i < 7; ++i) {
    p.record.setText(fc::Text1, i + 1, rows[i][0]);
    p.record.setText(fc::Text2, i + 1, rows[i][1]);
  }
  test::confirmAll(p, 1, "0.5");
  struct Case {
    const char *x, *y;
    bool accepted;
  };
  const Case cases[] = {{"60", "30", true}, {"60", "85", true}, {"30", "19", false}};
  for (const auto& c : cases) {
    p.record.setText(fs::Text5, c.x);
    p.record.setText(fs::Text6, c.y);
    EXPECT_EQ(okStartPosition(p).done, c.accepted) << c.x << "," << c.y;
  }
}

TEST_F(SquareRock, ToolbarFitsTheViewAndRefusesWithoutASlope) {
  ASSERT_TRUE(toolbarStartPosition(p).done);
  const UserScale& s = p.surfaces.frmstartposition_Picture1.scale();
  EXPECT_FLOAT_EQ(s.left, -5);
  EXPECT_FLOAT_EQ(s.top, 86.5f);
  EXPECT_EQ(p.datastatus(5), kRecheck);
  EXPECT_EQ(p.surfaces.frmstartposition_Picture1.ops().size(), 15u);

  p.record.setText(fs::Text6, "0");
  toolbarStartPosition(p);
  EXPECT_EQ(p.surfaces.frmstartposition_Picture1.ops().size(), 11u) << "no rock at a zero position";

  OpenProject none;
  clearSlopeY(none);
  EXPECT_EQ(toolbarStartPosition(none).message.text, "The Data for the slope co ordinates must be entered first");
  EXPECT_EQ(none.datastatus(5), 0);
}

TEST_F(SquareRock, RightDragZoomsIntoItsRectangleAndZoom100Restores) {
  toolbarStartPosition(p);
  PlotSurface& pic = p.surfaces.frmstartposition_Picture1;
  startZoomStart(p, 20, 80);
  moveZoomStart(p, 15, 60);  // left of the press point: nothing shown
  EXPECT_FALSE(pic.zoomRect().visible);
  moveZoomStart(p, 60, 40);
  ASSERT_TRUE(pic.zoomRect().visible);
  EXPECT_FLOAT_EQ(pic.zoomRect().width, 40);
  EXPECT_FLOAT_EQ(pic.zoomRect().height, 40);
  endZoomStart(p, 60, 40);
  EXPECT_FALSE(pic.zoomRect().visible);
  EXPECT_FLOAT_EQ(pic.scale().left, 20);
  EXPECT_FLOAT_EQ(pic.scale().top, 80);
  EXPECT_FLOAT_EQ(pic.scale().width, 40);
  EXPECT_FLOAT_EQ(pic.scale().height, -40);

  // A click without movement, or a drag up or to the left, keeps the view.
  for (auto [x, y] : {std::pair{30.0f, 70.0f}, {25.0f, 75.0f}, {40.0f, 75.0f}}) {
    startZoomStart(p, 30, 70);
    endZoomStart(p, x, y);
    EXPECT_FLOAT_EQ(pic.scale().left, 20) << x << "," << y;
    EXPECT_FLOAT_EQ(pic.scale().width, 40) << x << "," << y;
  }

  zoomStart100(p);
  EXPECT_FLOAT_EQ(pic.scale().left, -5);
  EXPECT_FLOAT_EQ(pic.scale().width, 180);
}

}  // namespace
}  // namespace cragwend
