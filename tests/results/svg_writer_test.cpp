// SVG writer: the user scale onto pixels (y up for a negative height),
// labels as text, the zoom rectangle, and the compaction of many circles.
#include <gtest/gtest.h>

#include "model/plot_surface.h"
#include "results/svg_writer.h"

namespace cragwend {
namespace {

size_t count(const std::string& s, const std::string& what) {
  size_t n = 0;
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
  return n;
}

TEST(SvgWriter, MapsTheUserScaleWithYUp) {
  PlotSurface s("test");
  ASSERT_TRUE(s.setScale(0, 10, 10, -10));  // y from 0 at the bottom to 10 at the top
  s.line(0, 0, 10, 10, colour::midBlue);
  s.line(10, 10, 10, 5, colour::midBlue);  // continues the first line
  s.filledBox(2, 0, 4, 5, colour::blue);
  s.line(-10, 5, 20, 5, colour::black);  // cut to the panel's edges
  const std::string svg = svgOf(s, 100, 200);
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.find("<path d=\"M0 200 100 0 100 100\" fill=\"none\" stroke=\"#0000c0\"/>"), std::string::npos);
  EXPECT_NE(svg.find("<path d=\"M20 100H40V200H20Z\" fill=\"#000080\"/>"), std::string::npos);
  EXPECT_NE(svg.find("<path d=\"M0 100 100 100\" fill=\"none\" stroke=\"#000000\"/>"), std::string::npos);
  EXPECT_EQ(count(svg, "<svg"), count(svg, "</svg>"));
}

TEST(SvgWriter, LabelsAndTheZoomRectangle) {
  PlotSurface s("test");
  ASSERT_TRUE(s.setScale(-5, 10, 20, -10));
  s.setLabel("Label(0)", "-7 & <8>", 5, 10);
  s.setLabel("xtitle", "Distance ", 15, 5, true);
  s.setLabel("hidden", "never", 0, 0);
  s.hideLabel("hidden");
  s.zoomRect() = PlotRect{true, 0, 8, 5, 4, colour::teal, true};
  const std::string svg = svgOf(s, 200, 100);
  EXPECT_NE(svg.find("<text x=\"100\" y=\"8.8\">-7 &amp; &lt;8&gt;</text>"), std::string::npos);
  EXPECT_NE(svg.find("<text x=\"200\" y=\"58.8\" text-anchor=\"end\">Distance </text>"), std::string::npos);
  EXPECT_EQ(svg.find("never"), std::string::npos);
  // Top edge at y = 8, hanging 4 units down to y = 4.
  EXPECT_NE(svg.find("<rect x=\"50\" y=\"20\" width=\"50\" height=\"40\" fill=\"#008080\"/>"), std::string::npos);
}

// A zone picture: thousands of circles, many at the same place while a rock
// rests, some off the view, then the slope over them.
TEST(SvgWriter, ManyCirclesStayCompactAndInOrder) {
  PlotSurface s("zone");
  ASSERT_TRUE(s.setScale(0, 100, 100, -100));
  for (int i = 0; i < 2000; ++i) s.circle(50, 50, 1, colour::grey);        // at rest: one circle
  for (int i = 0; i < 100; ++i) s.circle(static_cast<float>(i), 20, 1, colour::grey);
  for (int i = 0; i < 100; ++i) s.circle(500.0f + i, 20, 1, colour::grey);  // off the view
  s.line(0, 10, 100, 10, colour::black);
  const std::string svg = svgOf(s, 400, 400);
  EXPECT_EQ(count(svg, "<path"), 2u);  // one per colour run
  EXPECT_EQ(count(svg, "a4 4 0 1 0 8 0"), 101u);
  EXPECT_LT(svg.size(), 8000u);
  EXPECT_LT(svg.find("stroke=\"#808080\"/>"), svg.find("stroke=\"#000000\"/>"));
  EXPECT_EQ(svg.find("fill=\"#808080\""), std::string::npos);  // outlines only
}

TEST(SvgWriter, PanelsAndCaptionsShareOneDocument) {
  PlotSurface a("a"), b("b");
  a.line(0, 0, 1, 1);
  const std::string svg = svgDocument(300, 200, {{&a, 10, 10, 100, 100}, {&b, 120, 10, 100, 100}},
                                      {SvgCaption{"Cragwend Distribution", 150, 30, 15, true}});
  EXPECT_EQ(count(svg, "<g transform="), 2u);
  EXPECT_NE(svg.find("<g transform=\"translate(120 10)\" clip-path=\"url(#panel2)\">"), std::string::npos);
  EXPECT_NE(svg.find(">Cragwend Distribution</text>"), std::string::npos);
}

}  // namespace
}  // namespace cragwend
