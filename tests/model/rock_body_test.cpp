// SPDX-License-Identifier: GPL-3.0-or-later
// The rock shape window's OK: validations in their order, the polygons, the
// mass and inertia of the worked shapes, and the zero-area and clockwise
// mends.
#include <gtest/gtest.h>

#include <cmath>

#include "editors/rock_types_editor.h"
#include "model/rock_body.h"
#include "model/rock_shapes.h"
#include "run/open_project.h"

namespace cragwend {
namespace {

namespace fr = field::frmrocktypes;

// Checks what confirming a rock shape leaves behind. A Shape names the option and its four size
// texts; confirm plays them into the project and returns the verdict of okRockTypes. On success
// the polygon, mass and inertia stand in p.run.rock and status 3 is confirmed, while a refusal
// carries a message and leaves that status at 0. Option 14 takes its polygon from points placed in
// the record instead of from sizes. Other tests call shapePolygon directly to check the outlines
// themselves.
struct Shape {
  int option;
  const char *a, *b, *c, *h;
};

// Chooses the shape, fills in its sizes and presses OK. Density and thickness are left alone, so a
// caller that needs other values than the defaults must set them on the record first.
Verdict confirm(Project& p, const Shape& s) {
  clickRockOption(p, s.option);
  p.record.setText(fr::text, 1, s.a);
  p.record.setText(fr::text, 2, s.b);
  p.record.setText(fr::text, 3, s.c);
  p.record.setText(fr::text, 4, s.h);
  return okRockTypes(p);
}

TEST(RockBody, WorkedMassesAndInertias) {
  struct Case { Shape shape; float area, mass, inertia; };
  // The mass is 2200 times the area here. The unit square gives 2200 * (1 + 1) / 12 = 366.667 for
  // the inertia, and the 2 by 1 rectangle gives 4400 * (4 + 1) / 12 = 1833.33.
  const Case cases[] = {
      {{7, "", "1", "", ""}, 1.0f, 2200.0f, 366.667f},
      {{8, "", "2", "", "1"}, 2.0f, 4400.0f, 1833.33f},
      {{1, "1", "", "", ""}, 3.03704f, 6681.49f, 3233.68f},
  };
  for (const auto& c : cases) {
    OpenProject p;
    ASSERT_TRUE(confirm(p, c.shape).done) << c.shape.option;
    const RockBody& rb = p.run.rock;
    EXPECT_NEAR(rb.rockarea, c.area, 1e-4f * c.area) << c.shape.option;
    EXPECT_NEAR(rb.rockmass, c.mass, 1e-5f * c.mass) << c.shape.option;
    EXPECT_NEAR(rb.rockinertia, c.inertia, 1e-5f * c.inertia) << c.shape.option;
    EXPECT_EQ(p.datastatus(3), kConfirmed);
  }
}

// The mass comes from the volume, not from the polygon: 4/3 pi 0.5^3 * 2200 = 1151.92, and the
// inertia is 2/5 m r^2 = 0.4 * 1151.92 * 0.25 = 115.192. The outline still has 21 points.
TEST(RockBody, SphereTakesTheSolidSphereMass) {
  OpenProject p;
  ASSERT_TRUE(confirm(p, {3, "0.5", "", "", ""}).done);
  EXPECT_NEAR(p.run.rock.rockmass, 1151.92f, 0.01f);
  EXPECT_NEAR(p.run.rock.rockinertia, 115.192f, 0.001f);
  EXPECT_EQ(p.run.rock.nrockpoints, 21);
}

TEST(RockBody, SquareIsCentredOnItsCentroid) {
  OpenProject p;
  ASSERT_TRUE(confirm(p, {7, "", "1", "", ""}).done);
  const RockBody& rb = p.run.rock;
  EXPECT_FLOAT_EQ(rb.xrockcentroid, 0.5f);
  EXPECT_FLOAT_EQ(rb.yrockcentroid, 0.5f);
  // Vertices are held relative to the centroid: the corner (0, 0) less (0.5, 0.5) becomes (-0.5,
  // -0.5), and each corner then lies sqrt(0.5) from the centre.
  EXPECT_FLOAT_EQ(rb.xrock(1), -0.5f);
  EXPECT_FLOAT_EQ(rb.yrock(3), 0.5f);
  EXPECT_NEAR(rb.vertexradius(2), std::sqrt(0.5f), 1e-6f);
  EXPECT_NEAR(rb.vertexangle0(1), 3.926991f, 1e-6f);  // (-0.5, -0.5): atan(1) + pi
  EXPECT_EQ(rb.vertexangle(1), rb.vertexangle0(1));
}

TEST(RockBody, EveryPredefinedPolygonIsClosedAndCounterClockwise) {
  for (int t = 1; t <= 13; ++t) {
    auto poly = shapePolygon(t, 1.0, 1.0, 0.5, 1.0);
    ASSERT_GE(poly.size(), 4u) << t;
    // The last point repeats the first exactly, without tolerance, so loops over j and j + 1 need
    // no wrap back to the start.
    EXPECT_EQ(poly.front().x, poly.back().x) << t;
    EXPECT_EQ(poly.front().y, poly.back().y) << t;
    double area2 = 0;
    // The cross products add up to twice the signed area, which is positive only for a
    // counter-clockwise outline; a unit square gives 2.
    for (size_t j = 0; j + 1 < poly.size(); ++j) area2 += poly[j].x * poly[j + 1].y - poly[j + 1].x * poly[j].y;
    EXPECT_GT(area2, 0) << t;
  }
  // The sizes count the repeated closing point, so 21 points make 20 sides.
  EXPECT_EQ(shapePolygon(1, 1, 0, 0, 0).size(), 21u);
  EXPECT_EQ(shapePolygon(2, 1, 0, 0, 0).size(), 12u);
  EXPECT_EQ(shapePolygon(12, 0, 1, 0, 0).size(), 8u);
  EXPECT_EQ(shapePolygon(13, 0, 1, 0, 0).size(), 9u);
}

TEST(RockBody, OkRefusesInTheOrderOfItsTests) {
  struct Case { const char* density; const char* thickness; Shape shape; const char* message; };
  // Where two values are bad, the message shows which test comes first: with b and c both -1 it is
  // b that is named. A thickness of "abc" adds a second line quoting the text. A size of 1e20
  // gives an area of the order of 1e40, beyond the single-precision limit of about 3.4e38.
  const Case cases[] = {
      {"0", "1", {7, "", "1", "", ""}, "The density of the rock must be greater than zero"},
      {"2200", "1", {7, "", "-1", "-1", ""}, "The value of b must be greater than zero"},
      {"2200", "1", {8, "", "1", "-1", "1"}, "The value of c must be greater than zero"},
      {"2200", "1", {8, "", "1", "", "-1"}, "The value of h must be greater than zero"},
      {"2200", "0", {7, "", "1", "", ""}, "The rocks thickness must be equal to or greater than zero"},
      {"2200", "abc", {7, "", "1", "", ""},
       "The rocks thickness must be equal to or greater than zero\nRock Shape, \"Thickness\": \"abc\" is not a number"},
      {"2200", "1", {1, "1e20", "", "", ""},
       "The rock is too large: its area, mass or moment of inertia does not fit a single-precision number"},
      {"2200", "1", {7, "", "0", "", ""}, "The rock shape must have a non-zero area"},
      {"2200", "1", {1, "0", "", "", ""}, "The rock shape must have a non-zero area"},
      {"2200", "1", {14, "", "", "", ""}, "No data for user defined rock"},
  };
  for (const auto& c : cases) {
    OpenProject p;
    p.record.setText(fr::Text5, c.density);
    p.record.setText(fr::Text1, c.thickness);
    Verdict v = confirm(p, c.shape);
    EXPECT_FALSE(v.done) << c.message;
    EXPECT_EQ(v.message.text, c.message);
    // A refused shape must not count as entered, or a run could start with it.
    EXPECT_EQ(p.datastatus(3), 0) << c.message;
  }
  OpenProject fresh;
  EXPECT_EQ(okRockTypes(fresh).message.text, "No rock type has been selected");
}

TEST(RockBody, ClockwiseUserPolygonIsTurnedRound) {
  OpenProject p;
  // The click has to come before the points are set up, because choosing another shape puts
  // nrockpoints back to 0.
  clickRockOption(p, 14);
  // A right triangle drawn clockwise: (0,0), (0,1), (1,0), closed.
  const float xs[] = {0, 0, 0, 1, 0}, ys[] = {0, 0, 1, 0, 0};
  // Points count from 1, so xs[0] and ys[0] are filler; the fourth point repeats the first to
  // close the triangle.
  for (int j = 1; j <= 4; ++j) {
    p.record.xrockdraw[static_cast<size_t>(j)] = xs[j];
    p.record.yrockdraw[static_cast<size_t>(j)] = ys[j];
  }
  p.run.rock.nrockpoints = 4;
  p.record.rockloopclosed = 1;
  ASSERT_TRUE(okRockTypes(p).done);
  // Taken in the drawn order the signed area would be -0.5. The positive 0.5, the mass 0.5 * 2200
  // = 1100 and a positive inertia show that the order was turned round.
  EXPECT_NEAR(p.run.rock.rockarea, 0.5f, 1e-6f);
  EXPECT_NEAR(p.run.rock.rockmass, 1100.0f, 1e-3f);
  EXPECT_GT(p.run.rock.rockinertia, 0.0f);
}

TEST(RockBody, ChangingTheShapeResetsTheStartRotation) {
  OpenProject p;
  clickRockOption(p, 1);
  p.record.setText(field::frmstartposition::Text1, "15");
  // Clicking the shape already chosen changes nothing, so the typed rotation stays; only a
  // different shape sets it back to "0".
  clickRockOption(p, 1);
  EXPECT_EQ(p.record.text(field::frmstartposition::Text1), "15");
  clickRockOption(p, 7);
  EXPECT_EQ(p.record.text(field::frmstartposition::Text1), "0");
  EXPECT_EQ(p.run.rock.rocktype, 7);
  // No polygon is held between choosing a shape and confirming it.
  EXPECT_EQ(p.run.rock.nrockpoints, 0);
  resetRockTypes(p);
  EXPECT_EQ(p.run.rock.rocktype, 0);
  EXPECT_EQ(okRockTypes(p).message.text, "No rock type has been selected");
}

}  // namespace
}  // namespace cragwend
