// SPDX-License-Identifier: GPL-3.0-or-later
// Contact detection: which vertex crossing or slope corner a pass reports,
// and what it leaves out.
#include <gtest/gtest.h>

#include <vector>

#include "engine/contact_detection.h"
#include "engine/engine_fault.h"
#include "engine_fixture.h"

namespace cragwend {
namespace {

// Sets the rock's entries to the given positions before and after a step
// (the last entry should repeat the first, as in every closed polygon) at
// step index 5.
void placeVertices(Project& p, const std::vector<Point>& before, const std::vector<Point>& after) {
  CurrentRock& c = p.run.cur;
  const int n = static_cast<int>(after.size());
  p.run.rock.nrockpoints = static_cast<int16>(n);
  p.run.rock.rocktype = 9;
  for (auto* a : {&c.xvertexprev, &c.xvertex, &c.yvertexprev, &c.yvertex, &c.xrockrotprev, &c.yrockrotprev})
    a->redim(1, n);
  for (int j = 1; j <= n; ++j) {
    c.xvertexprev(j) = before[static_cast<size_t>(j - 1)].x;
    c.yvertexprev(j) = before[static_cast<size_t>(j - 1)].y;
    c.xvertex(j) = after[static_cast<size_t>(j - 1)].x;
    c.yvertex(j) = after[static_cast<size_t>(j - 1)].y;
  }
  c.contactstep.redim(0, 10);
  c.step = 5;
}

// Vertex crossings of a level segment from (10, 20) to (30, 20) followed by
// one descending to (50, 10). The rock has two vertices and the closing
// entry, which repeats vertex 1. Before every pass the record names vertex
// 7 of segment 9 at depth `depthBefore`.
TEST(ContactDetection, VertexScanReportsTheDeepestCrossing) {
  struct Case {
    const char* name;
    Point v1From, v1To, v2From, v2To;
    bool resetdepth;
    float depthBefore;
    ContactKind kind;
    int vertex, segment;
    float depth;
  };
  const Point above1{15, 20.5f}, above2{20, 20.5f};
  const Case cases[] = {
      {"deepest crossing wins", above1, {15, 19.8f}, above2, {20, 19.6f}, true, 0, ContactKind::Vertex, 2, 1, 0.4f},
      // Vertex 1 and its closing duplicate cross at the same depth as vertex
      // 2: the first found, vertex 1, keeps it.
      {"equal depths: lowest vertex number", above1, {15, 19.7f}, above2, {20, 19.7f}, true, 0, ContactKind::Vertex,
       1, 1, 0.3f},
      // With the depth reset the first crossing names its vertex, at depth 0 too.
      {"a crossing to depth 0 names its vertex", above1, above1, above2, {20, 20}, true, 0, ContactKind::Vertex, 2,
       1, 0},
      // Resting on the line, or moving along it, meets nothing new.
      {"on the line before and after, moving along it", above1, above1, {20, 20}, {21, 20}, true, 0,
       ContactKind::None, 7, 9, -1},
      {"resting on the line", above1, above1, {20, 20}, {20, 20}, true, 0, ContactKind::None, 7, 9, -1},
      // A hair below the line (within the surface band) and moving further
      // in: a crossing; from well below it the vertex is under the surface.
      {"from a hair below the line, further in", above1, above1, {20, 19.9995f}, {20, 19.8f}, true, 0,
       ContactKind::Vertex, 2, 1, 0.2f},
      {"from well below the line", above1, above1, {20, 19.99f}, {20, 19.8f}, true, 0, ContactKind::None, 7, 9, -1},
      // On the line of segment 1 but past its end (x = 30), where the
      // slope turns down: no contact with segment 1.
      {"moving down beyond the segment's end", above1, above1, {31, 20.5f}, {32, 20.2f}, true, 0, ContactKind::None,
       7, 9, -1},
      {"moving up through the segment is no contact", above1, above1, {20, 19.5f}, {20, 20.5f}, true, 0,
       ContactKind::None, 7, 9, -1},
      // (vertex 1 high up, so that no rock edge spans the profile's end)
      {"passing beside the segment's end is no contact", {15, 30}, {15, 30}, {8, 20.5f}, {8, 19.5f}, true, 0,
       ContactKind::None, 7, 9, -1},
      // Sliding keeps the depth of the contact that began the slide: a
      // shallower crossing is reported but does not replace it.
      {"a shallower crossing in a slide keeps the record", above1, {15, 19.8f}, above2, above2, false, 0.5f,
       ContactKind::Vertex, 7, 9, 0.5f},
      {"a deeper crossing in a slide replaces it", above1, {15, 19.2f}, above2, above2, false, 0.5f,
       ContactKind::Vertex, 1, 1, 0.8f},
  };
  for (const Case& k : cases) {
    for (bool plain : {false, true}) {
      SCOPED_TRACE(testing::Message() << k.name << (plain ? ", plain pass" : ", pruned pass"));
      OpenProject p;
      p.run.contact.plainDetection = plain;
      test::placeSlope(p, {{10, 20}, {30, 20}, {50, 10}});
      placeVertices(p, {k.v1From, k.v2From, k.v1From}, {k.v1To, k.v2To, k.v1To});
      ContactState& cs = p.run.contact;
      cs.contactvertex = 7;
      cs.contactseg = 9;
      cs.maxdepth = k.depthBefore;
      EXPECT_EQ(detectcontact(p, k.resetdepth, false), k.kind);
      const bool found = k.kind != ContactKind::None;
      EXPECT_EQ(cs.contactfound, found ? 1 : 0);
      EXPECT_EQ(cs.vertexcontact, found ? 1 : 0);
      EXPECT_EQ(p.run.cur.contactstep(5), found ? 1 : 0);
      EXPECT_EQ(cs.contactvertex, k.vertex);
      EXPECT_EQ(cs.contactseg, k.segment);
      EXPECT_NEAR(cs.maxdepth, k.depth, 1e-5);
    }
  }
}

// Two equal consecutive points make a segment of length 0. A vertex whose
// path runs exactly through that point meets the segments on either side;
// the empty one has no line and is not a crossing (its depth would be 0/0).
TEST(ContactDetection, ZeroLengthSegmentIsNoSurface) {
  OpenProject p;
  test::placeSlope(p, {{10, 20}, {30, 20}, {30, 20}, {50, 20}});
  placeVertices(p, {{30, 20.5f}, {40, 21}, {30, 20.5f}}, {{30, 19.5f}, {40, 21}, {30, 19.5f}});
  ASSERT_EQ(p.run.slope.seglength(2), 0.0f);
  EXPECT_EQ(detectcontact(p, true, false), ContactKind::Vertex);
  EXPECT_EQ(p.run.contact.contactvertex, 1);
  EXPECT_EQ(p.run.contact.contactseg, 1);  // first of the two equally deep crossings
  EXPECT_FLOAT_EQ(p.run.contact.maxdepth, 0.5f);
}

// A rock at rest whose flat bottom edge lies 0.1 m below a slope point,
// running from 1 m left of it to 1 m right (a square of side 2, entries
// counter-clockwise from the lower left). Only the corner scan can find it:
// no vertex moved.
std::vector<Point> squareAcross(Point corner, float halfWidth = 1) {
  const float y = corner.y - 0.1f, l = corner.x - halfWidth, r = corner.x + halfWidth;
  return {{l, y}, {r, y}, {r, y + 2}, {l, y + 2}, {l, y}};
}

TEST(ContactDetection, CornerScanFindsConvexCornersInsideAnEdge) {
  struct Case {
    const char* name;
    std::vector<Point> slope;
    Point corner;
    float halfWidth;
    bool lastcorner;
    ContactKind kind;
    int contactcorner;
  };
  const std::vector<Point> ridge{{10, 10}, {20, 20}, {30, 10}, {40, 20}};
  const std::vector<Point> ridge3{{10, 10}, {20, 20}, {30, 10}};
  const std::vector<Point> twoRidges{{10, 10}, {20, 20}, {21, 19.5f}, {22, 20}, {32, 10}};
  const Case cases[] = {
      {"ridge", ridge, {20, 20}, 1, false, ContactKind::Corner, 2},
      {"valley is never a corner", ridge, {30, 10}, 1, false, ContactKind::None, 0},
      {"two ridges, first match", twoRidges, {21, 20}, 2, false, ContactKind::Corner, 2},
      {"two ridges, last match", twoRidges, {21, 20}, 2, true, ContactKind::Corner, 4},
      // The last point has the height of the first: point 1 is a corner,
      // with point nsegments (10, 10) before it.
      {"first point of a closed profile", {{20, 20}, {30, 10}, {10, 10}, {5, 20}}, {20, 20}, 1, false,
       ContactKind::Corner, 1},
      // An open profile's ends are the tops of the faces the ground ends in.
      {"first point of an open profile", {{20, 20}, {30, 10}, {10, 10}, {5, 21}}, {20, 20}, 1, false,
       ContactKind::Corner, 1},
      {"last point of an open profile", {{10, 10}, {20, 20}}, {20, 20}, 1, false, ContactKind::Corner, 2},
      // Both neighbours of point 1 are point 2: no wedge, so a rock in the
      // air across the line through points 1 and 2 touches nothing.
      {"first point of a three-point ridge", ridge3, {26, 26}, 1, false, ContactKind::None, 0},
      // A repeated point gives its corners a neighbour on top of them.
      {"repeated point", {{10, 10}, {20, 20}, {20, 20}, {30, 10}}, {15, 15}, 1, false, ContactKind::None, 0},
  };
  for (const Case& k : cases) {
    for (bool plain : {false, true}) {
      SCOPED_TRACE(testing::Message() << k.name << (plain ? ", plain pass" : ", pruned pass"));
      OpenProject p;
      p.run.contact.plainDetection = plain;
      test::placeSlope(p, k.slope);
      const auto rock = squareAcross(k.corner, k.halfWidth);
      placeVertices(p, rock, rock);
      const int16 cornerBefore = p.run.contact.cornercontact;
      EXPECT_EQ(detectcontact(p, true, k.lastcorner), k.kind);
      EXPECT_EQ(p.run.contact.contactcorner, k.contactcorner);
      EXPECT_EQ(p.run.contact.cornercontact, k.kind == ContactKind::Corner ? 1 : cornerBefore);
      EXPECT_EQ(p.run.contact.vertexcontact, 0);
      EXPECT_EQ(p.run.cur.contactstep(5), k.kind == ContactKind::Corner ? 1 : 0);
    }
  }
}

// What a pass leaves out: the crossings of the held segment by the masked
// vertices (a pivot's own vertex, a side lying on its segment), and the
// masked slope corners; every other contact is found. A corner lying on
// a rock edge, not inside it, is no contact: the rock rests on it.
TEST(ContactDetection, TheMaskAndCornersOnAnEdge) {
  for (bool plain : {false, true}) {
    SCOPED_TRACE(plain ? "plain pass" : "pruned pass");
    OpenProject p;
    p.run.contact.plainDetection = plain;
    test::placeSlope(p, {{10, 20}, {30, 20}, {50, 10}});
    ContactState& cs = p.run.contact;
    // Vertex 1 crossing segment 1 and vertex 2 crossing segment 2.
    placeVertices(p, {{15, 20.5f}, {35, 17.8f}, {15, 20.5f}}, {{15, 19.5f}, {35, 17.2f}, {15, 19.5f}});
    cs.mask.seg = 1;
    cs.mask.vertices = (1u << 1) | (1u << 3);
    EXPECT_EQ(detectcontact(p, true, false), ContactKind::Vertex);
    EXPECT_EQ(cs.contactvertex, 2);
    EXPECT_EQ(cs.contactseg, 2);
    cs.mask.seg = 2;
    cs.mask.vertices = 1u << 2;
    EXPECT_EQ(detectcontact(p, true, false), ContactKind::Vertex);
    EXPECT_EQ(cs.contactvertex, 1);
    EXPECT_EQ(cs.contactseg, 1);
    cs.mask = {};

    // The square across the ridge at (20, 20) of another slope, its bottom
    // edge 0.1 m below the corner, then exactly through it.
    test::placeSlope(p, {{10, 10}, {20, 20}, {30, 10}, {40, 20}});
    auto rock = squareAcross({20, 20});
    placeVertices(p, rock, rock);
    cs.mask.corners[0] = 2;
    EXPECT_EQ(detectcontact(p, true, false), ContactKind::None);
    cs.mask = {};
    EXPECT_EQ(detectcontact(p, true, false), ContactKind::Corner);
    EXPECT_EQ(cs.contactedge, 1);
    for (Point& q : rock) q.y += 0.1f;
    placeVertices(p, rock, rock);
    EXPECT_EQ(detectcontact(p, true, false), ContactKind::None);
  }
}

}  // namespace
}  // namespace cragwend
