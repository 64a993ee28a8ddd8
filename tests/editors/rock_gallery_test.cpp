// SPDX-License-Identifier: GPL-3.0-or-later
// The gallery pictures of the rock shape window: each shape's outline is its
// own polygon, and the dimension letters drawn are exactly the fields the
// shape asks for.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/plot_surface.h"
#include "editors/rock_gallery.h"
#include "model/rock_shapes.h"

namespace cragwend {
namespace {

TEST(RockGallery, LettersMatchTheDimensionFieldsOfEachShape) {
  const char* const letters[] = {"", "a", "b", "c", "h"};
  for (int t = 1; t <= 14; ++t) {
    PlotSurface s;
    drawShapePicture(s, t);
    std::set<std::string> drawn, expected;
    for (const auto& [name, label] : s.labels())
      if (label.visible) drawn.insert(label.text);
    const auto shown = shapeDimensions(t);
    for (int i = 1; i <= 4; ++i)
      if (shown[static_cast<size_t>(i)]) expected.insert(letters[i]);
    EXPECT_EQ(drawn, expected) << kShapeNames[t];
  }
}

TEST(RockGallery, OutlineIsTheShapesPolygonInASquareView) {
  for (int t = 1; t <= 14; ++t) {
    PlotSurface s;
    drawShapePicture(s, t);
    const UserScale& v = s.scale();
    EXPECT_FLOAT_EQ(v.width, -v.height) << kShapeNames[t];
    int outline = 0;
    for (const auto& op : s.ops()) {
      if (op.kind != DrawOp::Kind::Line || !(op.colour == colour::black)) continue;
      ++outline;
      // Everything drawn lies inside the view.
      for (float x : {op.x1, op.x2}) EXPECT_TRUE(x > v.left && x < v.left + v.width) << kShapeNames[t];
      for (float y : {op.y1, op.y2}) EXPECT_TRUE(y < v.top && y > v.top + v.height) << kShapeNames[t];
    }
    const auto poly = shapePolygon(t, 1, 1, 1, 1);
    if (t <= 13) EXPECT_EQ(outline, static_cast<int>(poly.size()) - 1) << kShapeNames[t];
    else EXPECT_GE(outline, 3);
  }
  PlotSurface none;
  drawShapePicture(none, 0);
  EXPECT_TRUE(none.ops().empty());
}

}  // namespace
}  // namespace cragwend
