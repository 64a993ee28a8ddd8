// SPDX-License-Identifier: GPL-3.0-or-later
// The rulers' numbers: at long ticks or every few of them, in metres, never
// within half a step of the unit at the far end of the view.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/plot_surface.h"
#include "base/rulers.h"

namespace cragwend {
namespace {

PlotSurface ruler() {
  PlotSurface s("ruler");
  s.setScale(0, 0, 1, 1);
  return s;
}

std::set<std::string> shown(const PlotSurface& s) {
  std::set<std::string> out;
  for (const auto& [name, l] : s.labels())
    if (l.visible && name != "unit") out.insert(l.text);
  return out;
}

TEST(Rulers, NumberTheLongTicksUpToTheUnit) {
  // The default slope's fitted view: x -5 .. 175, y 8.5 .. 86.5.
  PlotSurface plot("plot"), xr = ruler(), yr = ruler();
  plot.setScale(-5, 86.5f, 180, -78);
  drawRulers(plot, xr, yr, 10);
  // 180 m across would give 18 numbers at 10 m; every 20 m keeps them apart.
  EXPECT_EQ(shown(xr), (std::set<std::string>{"0", "20", "40", "60", "80", "100", "120", "140", "160"}));
  EXPECT_EQ(shown(yr), (std::set<std::string>{"0", "10", "20", "30", "40", "50", "60", "70", "80"}));
  ASSERT_TRUE(xr.label("unit"));
  EXPECT_EQ(xr.label("unit")->text, "m");
  EXPECT_TRUE(xr.label("unit")->alignRight);
  EXPECT_EQ(yr.label("unit")->top, 86.5f);  // at the top of the view

  // A zoom into a few metres: the numbers of the wide view go.
  plot.setScale(20, 31, 12, -10);
  drawRulers(plot, xr, yr, 10);
  EXPECT_EQ(shown(xr), (std::set<std::string>{"0", "10", "20"}));
  EXPECT_EQ(shown(yr), (std::set<std::string>{"0", "10", "20"}));
}

// A ruler of another quantity numbers its whole view at a round step, with
// its own unit: a mass axis of a few tonnes, a count of rocks, a spread that
// runs below 0.
TEST(Rulers, AValueRulerNumbersAnyQuantityWithItsUnit) {
  struct Case {
    float top, height;
    const char* unit;
    std::set<std::string> numbers;
  };
  const Case cases[] = {
      {3.3f, -3.45f, "t", {"0", "0.5", "1", "1.5", "2", "2.5", "3"}},  // 0 .. 3 t, as the run-out against mass
      {440, -440, "rocks", {"0", "100", "200", "300"}},                  // the unit stands where 400 would
      {2.5f, -4, "", {"-1.5", "-1", "-0.5", "0", "0.5", "1", "1.5", "2", "2.5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    PlotSurface plot("plot"), r = ruler();
    plot.setScale(0, c.top, 100, c.height);
    drawValueRuler(plot, r, false, c.unit);
    EXPECT_EQ(shown(r), c.numbers);
    if (*c.unit) {
      ASSERT_TRUE(r.label("unit"));
      EXPECT_EQ(r.label("unit")->text, c.unit);
      EXPECT_EQ(r.label("unit")->top, c.top);
    }
  }
  EXPECT_EQ(valueRulerStep(0.0042), 0.001);
  EXPECT_EQ(valueRulerStep(1000), 200);
}

}  // namespace
}  // namespace cragwend
