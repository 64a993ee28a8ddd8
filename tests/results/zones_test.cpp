// SPDX-License-Identifier: GPL-3.0-or-later
// Zones of influence: the radius of each variant, one circle per stored
// step from step 1, the slope drawn over them, and the refusals.
#include <gtest/gtest.h>

#include "results/svg_writer.h"
#include "results/zones.h"
#include "results_fixture.h"
#include "support/recording_host.h"

namespace cragwend {
namespace {

void setVertexRadii(Project& p, const std::vector<float>& radii) {
  RockBody& rb = p.run.rock;
  rb.nrockpoints = static_cast<std::int16_t>(radii.size());
  for (size_t j = 0; j < radii.size(); ++j) rb.vertexradius(static_cast<int>(j) + 1) = radii[j];
}

TEST(Zones, RadiusIsTheLargestOrSmallestVertexDistance) {
  OpenProject p;
  setVertexRadii(p, {0.8f, 1.2f, 1.0f, 0.8f});  // a drawn triangle, closing entry repeated
  EXPECT_FLOAT_EQ(*zoneRadius(p, ZoneVariant::Maximum), 1.2f);
  EXPECT_FLOAT_EQ(*zoneRadius(p, ZoneVariant::Minimum), 0.8f);
  setVertexRadii(p, std::vector<float>(21, 0.5f));  // a disc of 20 vertices
  EXPECT_FLOAT_EQ(*zoneRadius(p, ZoneVariant::Maximum), 0.5f);
  EXPECT_FLOAT_EQ(*zoneRadius(p, ZoneVariant::Minimum), 0.5f);
  setVertexRadii(p, {});
  EXPECT_FALSE(zoneRadius(p, ZoneVariant::Maximum));
}

TEST(Zones, OneCirclePerStoredStepUnderTheSlope) {
  OpenProject p;
  test::setDefaultSlope(p);
  setVertexRadii(p, {0.8f, 1.2f, 1.0f, 0.8f});
  test::Track t;
  for (int s = 0; s <= 300; ++s) t.push_back({25 + 0.4f * s, 70 - 0.15f * s});
  test::storeTracks(p, {t});
  p.surfaces.frmmaxradius_Picture1.setFill(true, colour::red);  // a fill left over must not fill the zone

  ASSERT_TRUE(drawZoneOfInfluence(p, ZoneVariant::Maximum));
  const PlotSurface& mx = p.surfaces.frmmaxradius_Picture1;
  const auto circles = test::circlesOf(mx, colour::grey);
  ASSERT_EQ(circles.size(), 300u);  // steps 1 to 300, none at the start
  EXPECT_FLOAT_EQ(circles.front().x1, 25.4f);
  EXPECT_FLOAT_EQ(circles.front().x2, 1.2f);
  EXPECT_FALSE(circles.front().filled);
  EXPECT_FLOAT_EQ(circles.back().x1, 25 + 0.4f * 300);
  ASSERT_EQ(mx.ops().size(), 1u + 11u);  // the rock's circles are one operation
  EXPECT_EQ(mx.ops().front().kind, DrawOp::Kind::Circles);
  EXPECT_EQ(mx.ops().back().kind, DrawOp::Kind::Line);  // the slope comes last, over the circles
  EXPECT_FLOAT_EQ(mx.scale().top, 86.5f);

  ASSERT_TRUE(drawZoneOfInfluence(p, ZoneVariant::Minimum));
  const auto minCircles = test::circlesOf(p.surfaces.frmminradius_Picture1, colour::blue);
  ASSERT_EQ(minCircles.size(), 300u);
  EXPECT_FLOAT_EQ(minCircles.front().x2, 0.8f);
  EXPECT_FALSE(p.surfaces.frmminradius_picyscale.ops().empty());
}

// A stored x of exactly 0 is a real position on a slope that reaches x = 0:
// the band goes on past it.
TEST(Zones, TrajectoryThroughXZeroKeepsItsCircles) {
  OpenProject p;
  test::setSlope(p, {{-30, 40}, {30, 0}});
  setVertexRadii(p, {0.5f, 0.5f});
  test::Track t;
  for (int s = 0; s <= 20; ++s) t.push_back({-12.0f + s, 30});
  test::storeTracks(p, {t});
  ASSERT_TRUE(drawZoneOfInfluence(p, ZoneVariant::Maximum));
  EXPECT_EQ(test::circlesOf(p.surfaces.frmmaxradius_Picture1, colour::grey).size(), 20u);
}

// Drawn for a picture of a given size, a zone holds only the circles the
// picture writes, and the picture is the same: dense steps, a rock at rest,
// and a second rock over the first.
TEST(Zones, DrawnForAPictureSizeItHoldsWhatThePictureShows) {
  OpenProject p;
  test::setDefaultSlope(p);
  setVertexRadii(p, {0.5f, 0.5f});
  std::vector<test::Track> tracks(2);
  for (int k = 0; k < 2; ++k) {
    for (int s = 0; s <= 3000; ++s) tracks[k].push_back({12 + 0.04f * s + 0.05f * k, 78 - 0.01f * s});
    tracks[k].insert(tracks[k].end(), 500, tracks[k].back());
  }
  test::storeTracks(p, tracks);
  PlotSurface full("full"), sized("sized"), xr("x"), yr("y");
  ASSERT_TRUE(drawZoneOfInfluenceOn(p, ZoneVariant::Maximum, ZoneTarget{full, xr, yr}));
  ASSERT_TRUE(drawZoneOfInfluenceOn(p, ZoneVariant::Maximum, ZoneTarget{sized, xr, yr, 900, 400}));
  const auto circlesIn = [](const PlotSurface& s) {
    size_t n = 0;
    for (const DrawOp& op : s.ops()) n += op.kind == DrawOp::Kind::Circles ? op.count : 0;
    return n;
  };
  EXPECT_EQ(circlesIn(full), 2u * 3500u);
  EXPECT_LT(circlesIn(sized), circlesIn(full) / 8);
  EXPECT_EQ(svgOf(sized, 900, 400), svgOf(full, 900, 400));
}

TEST(Zones, NoSlopeSaysSoAndNoRunDrawsOnlyTheSlope) {
  test::RecordingHost host;
  OpenProject p(&host);
  EXPECT_FALSE(drawZoneOfInfluence(p, ZoneVariant::Minimum));
  EXPECT_EQ(host.texts(), std::vector<std::string>{"No output data available"});
  test::setDefaultSlope(p);
  p.run.slope.xslope.redim(1, 0);  // no run has gathered the slope yet: the editor's rows are drawn
  p.run.slope.yslope.redim(1, 0);
  setVertexRadii(p, {0.5f, 0.5f});
  ASSERT_TRUE(drawZoneOfInfluence(p, ZoneVariant::Minimum));
  const auto lines = test::opsOf(p.surfaces.frmminradius_Picture1, DrawOp::Kind::Line, colour::black);
  ASSERT_EQ(p.surfaces.frmminradius_Picture1.ops().size(), 11u);
  EXPECT_FLOAT_EQ(lines[2].x1, 50);
  EXPECT_FLOAT_EQ(lines[2].y2, 25);
}

}  // namespace
}  // namespace cragwend
