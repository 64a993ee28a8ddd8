// SPDX-License-Identifier: GPL-3.0-or-later
// SVG writer: the user scale onto pixels (y up for a negative height),
// labels as text, the zoom rectangle, and the compaction of many circles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <sstream>
#include <vector>

#include "base/plot_surface.h"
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

// Numbers are written with one decimal as printf's "%.1f" rounds the exact
// value (ties of the binary value included), without a trailing ".0" and
// never as "-0", however they are formatted inside.
TEST(SvgWriter, NumbersAreWrittenAsPrintfRoundsThem) {
  const float values[] = {0.0f,   -0.0f,  0.04f,  -0.04f, 0.05f,  -0.05f,   0.25f, 0.35f,   1.45f,   2.5f,
                          -2.25f, 0.95f,  99.95f, -7.96f, 123.456f, 1e-7f, 4096.15f, 1e8f, 3e9f, -3.5e10f};
  for (const float v : values) {
    PlotSurface s("numbers");
    ASSERT_TRUE(s.setScale(0, 0, 1, 1));  // one unit a pixel: the label's x is v itself
    s.setLabel("v", "v", v, 0);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
    std::string want = buf;
    if (want.ends_with(".0")) want.resize(want.size() - 2);
    if (want == "-0") want = "0";
    EXPECT_NE(svgOf(s, 1, 1).find("<text x=\"" + want + "\" y="), std::string::npos) << v << " as " << want;
  }
}

// Rocks that pass the same places: a circle within half a pixel of one of
// its colour and radius written already, by whichever rock, is left out; a
// circle farther off is written, and so is one drawn again after something
// of another colour, which it paints over.
TEST(SvgWriter, ACircleNearOneWrittenAlreadyIsLeftOut) {
  PlotSurface s("zone");
  ASSERT_TRUE(s.setScale(0, 100, 100, -100));  // 4 pixels a unit; radius 0.5: 2 pixels
  const std::vector<float> ax{10, 20, 30}, bx{10.1f, 20.15f, 30}, y(3, 50.0f);
  s.circles(ax.data(), y.data(), 3, 0.5f, colour::grey);
  s.circles(bx.data(), y.data(), 3, 0.5f, colour::grey);  // 0.4, 0.6 and 0 pixels from the first rock's
  s.circles(ax.data(), y.data(), 1, 1.0f, colour::grey);  // another radius
  std::string svg = svgOf(s, 400, 400);
  EXPECT_EQ(count(svg, "a2 2 0 1 0 4 0"), 4u);
  EXPECT_NE(svg.find("M78.6 200a2 2"), std::string::npos);  // the second rock's circle 0.6 pixels off
  EXPECT_EQ(count(svg, "a4 4 0 1 0 8 0"), 1u);

  s.line(0, 50, 100, 50, colour::black);
  s.circles(ax.data(), y.data(), 1, 0.5f, colour::grey);
  svg = svgOf(s, 400, 400);
  EXPECT_EQ(count(svg, "a2 2 0 1 0 4 0"), 5u);
  EXPECT_EQ(count(svg, "<path"), 3u);
}

// A drawing of only the circles the thinner keeps writes the same document
// as the drawing of them all: paths of small steps, a rock at rest, circles
// off the view and a second radius.
TEST(SvgWriter, TheCirclesTheThinnerKeepsWriteTheSameDocument) {
  std::vector<float> x, y;
  for (int i = 0; i < 3000; ++i) {
    x.push_back(-5 + 0.04f * static_cast<float>(i % 1500));
    y.push_back(60 - 0.02f * static_cast<float>(i % 1500) + (i < 1500 ? 0.0f : 0.13f));
  }
  x.insert(x.end(), 500, 30.0f);
  y.insert(y.end(), 500, 40.0f);
  PlotSurface all("all"), thinned("thinned");
  for (PlotSurface* s : {&all, &thinned}) ASSERT_TRUE(s->setScale(0, 100, 100, -80));
  CircleRunThinner thinner(thinned.scale(), 400, 300);
  for (const float r : {0.5f, 2.0f}) {
    all.circles(x.data(), y.data(), x.size(), r, colour::blue);
    std::vector<float> kx, ky;
    for (size_t i = 0; i < x.size(); ++i)
      if (thinner.keep(x[i], y[i], r)) {
        kx.push_back(x[i]);
        ky.push_back(y[i]);
      }
    thinned.circles(kx.data(), ky.data(), kx.size(), r, colour::blue);
  }
  EXPECT_LT(thinned.points(thinned.ops().front()).size(), x.size() / 4);
  EXPECT_EQ(svgOf(thinned, 400, 300), svgOf(all, 400, 300));
}

// The circles chosen for many runs at once are those the thinner keeps of
// them in order, on one thread or several: 700 runs, past the seams of the
// growing rounds, each a band of paths with its own spread, one at rest, one
// off the view and one without circles.
TEST(SvgWriter, CirclesKeptForManyRunsAreThoseTheThinnerKeepsInOrder) {
  std::vector<std::vector<float>> xs(700), ys(700);
  unsigned seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  for (size_t k = 0; k < xs.size(); ++k) {
    const float lift = 4 * next(), pace = 0.02f + 0.1f * next();
    for (int i = 0; k != 3 && i < 800; ++i) {
      const float x = k == 2 ? 30.0f : k == 1 ? 150.0f + pace * i : pace * static_cast<float>(i);
      xs[k].push_back(x);
      ys[k].push_back(k == 2 ? 40.0f : 70 - 0.6f * x + lift + 0.05f * next());
    }
  }
  PlotSurface s("zones");
  ASSERT_TRUE(s.setScale(0, 100, 100, -80));
  const float r = 0.75f;
  CircleRunThinner thinner(s.scale(), 640, 480);
  std::vector<std::vector<std::uint32_t>> inOrder(xs.size());
  std::vector<CircleRun> runs;
  size_t all = 0;
  for (size_t k = 0; k < xs.size(); ++k) {
    for (size_t i = 0; i < xs[k].size(); ++i)
      if (thinner.keep(xs[k][i], ys[k][i], r)) inOrder[k].push_back(static_cast<std::uint32_t>(i));
    runs.push_back({xs[k].data(), ys[k].data(), xs[k].size()});
    all += xs[k].size();
  }
  size_t kept = 0;
  for (const auto& run : inOrder) kept += run.size();
  ASSERT_LT(kept, all / 4);  // the band is thinned, so the rounds have something to sift
  for (const int threads : {1, 4})
    EXPECT_EQ(keptCircles(s.scale(), 640, 480, runs, r, threads), inOrder) << threads << " threads";
}

// A polyline and a run of circles write the document their lines and
// circles drawn one by one write: the same cuts at the panel's edge, the
// same joins, gaps at points that are not numbers, the same compaction of
// circles and the same splitting of long paths.
TEST(SvgWriter, PolylinesAndCircleRunsWriteWhatTheirSingleOperationsWrite) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<float> px{0, 10, 10, 10, 30, 40, nan, 60, 70, 70}, py{0, 10, 10, 5, 5, -20, 5, 5, 8, 2};
  // Circles at rest, then on a grid of 1200 places 10 pixels apart, then
  // off the view.
  std::vector<float> cx(300, 50.0f), cy(300, 50.0f);
  for (int j = 0; j < 1200; ++j) {
    cx.push_back(2.5f * static_cast<float>(j % 40));
    cy.push_back(2 + 2.5f * static_cast<float>(j / 40));
  }
  cx.resize(1600, 200.0f);
  cy.resize(1600, 50.0f);
  PlotSurface compact("compact"), single("single");
  for (PlotSurface* s : {&compact, &single}) ASSERT_TRUE(s->setScale(0, 100, 100, -100));
  auto drawLines = [](PlotSurface& s, const std::vector<float>& x, const std::vector<float>& y, Rgb c) {
    for (size_t i = 1; i < x.size(); ++i) s.line(x[i - 1], y[i - 1], x[i], y[i], c);
  };
  compact.polyline(px.data(), py.data(), px.size(), colour::midBlue);
  drawLines(single, px, py, colour::midBlue);
  compact.line(0, 90, 50, 90, colour::black);
  single.line(0, 90, 50, 90, colour::black);
  compact.polyline(px.data() + 7, py.data() + 7, 3, colour::midBlue);  // after another colour: a new path
  drawLines(single, {60, 70, 70}, {5, 8, 2}, colour::midBlue);
  compact.circles(cx.data(), cy.data(), cx.size(), 0.5f, colour::grey);
  for (size_t i = 0; i < cx.size(); ++i) single.circle(cx[i], cy[i], 0.5f, colour::grey);

  const std::string svg = svgOf(compact, 400, 400);
  EXPECT_EQ(svg, svgOf(single, 400, 400));
  // Continued lines share one subpath; the dip below the panel is cut at its
  // bottom edge, and the line to the point that is not a number is left out.
  EXPECT_NE(svg.find("<path d=\"M0 400 40 360 40 380 120 380 128 400M240 380 280 368 280 392\" fill=\"none\" "
                     "stroke=\"#0000c0\"/>"),
            std::string::npos);
  EXPECT_EQ(count(svg, "a2 2 0 1 0 4 0"), 1201u);     // one at rest, the grid, none off the view
  EXPECT_EQ(count(svg, "-4 0\" fill=\"none\" stroke=\"#808080\"/>"), 2u);  // in two paths of at most 1000
  EXPECT_EQ(count(svg, "<path"), 5u);
}

// Joined lines (a rock's final outline) write what their lines drawn one by
// one write: unlike a polyline they are not thinned and continue the path of
// the lines of their colour before them, across operations and across the
// splitting of long paths.
TEST(SvgWriter, JoinedLinesWriteWhatTheirLinesWrite) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  PlotSurface joined("joined"), single("single");
  for (PlotSurface* s : {&joined, &single}) ASSERT_TRUE(s->setScale(0, 100, 100, -100));
  auto both = [&](const std::vector<float>& x, const std::vector<float>& y, Rgb c) {
    joined.lines(x.data(), y.data(), x.size(), c);
    for (size_t i = 1; i < x.size(); ++i) single.line(x[i - 1], y[i - 1], x[i], y[i], c);
  };
  joined.line(0, 0, 10, 10, colour::black);
  single.line(0, 0, 10, 10, colour::black);
  both({10, 10.01f, 10.02f, 30, 40}, {10, 10, 10, -20, 5}, colour::black);  // continues; tiny steps kept; cut
  both({50, nan, 60, 70}, {50, 50, 60, 60}, colour::black);                 // a gap at the point that is no number
  both({5, 5}, {5, 5}, colour::midBlue);                                    // zero length: nothing
  for (int k = 0; k < 700; ++k) {  // outlines enough to split the path
    const float x = static_cast<float>(k % 90), y = static_cast<float>(k / 90) * 10;
    both({x, x + 1, x + 1, x}, {y, y, y + 1, y}, colour::black);
  }
  const std::string svg = svgOf(joined, 400, 400);
  EXPECT_EQ(svg, svgOf(single, 400, 400));
  EXPECT_GE(count(svg, "<path"), 2u);
  ASSERT_EQ(joined.ops().size(), 704u);
  EXPECT_EQ(joined.points(joined.ops()[1]).size(), 5u);
}

// Distance of p from the segment a -> b, pixels.
double distanceToSegment(PixelPoint p, PixelPoint a, PixelPoint b) {
  const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  const double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Thinning drops only what the picture cannot show: every dropped point
// lies within a quarter pixel of the segment drawn in its place, and a point
// that stands out by more (a corner, a spike, a turn back along the same
// line) is kept.
TEST(SvgWriter, ThinningKeepsEveryPointThatMovesThePictureByMoreThanAQuarterPixel) {
  // A slow roll in tiny steps with a jitter under a tenth of a pixel, a
  // spike of 0.3 px, a flight, a turn back along the same line.
  std::vector<PixelPoint> p;
  for (int i = 0; i < 400; ++i) p.push_back({i * 0.05, 100 + 0.08 * std::sin(i * 1.7)});
  p.push_back({20.05, 100.3 + 0.08});  // the spike: 0.3 px off the roll's line
  for (int i = 1; i < 200; ++i) p.push_back({20.1 + i * 0.5, 100 - 0.002 * i * i});
  const PixelPoint turn = p.back();
  for (int i = 1; i < 50; ++i) p.push_back({turn.x - i * 0.4, turn.y});  // back the way it came

  const std::vector<size_t> kept = thinnedPolyline(p, 0.25);
  ASSERT_GE(kept.size(), 2u);
  EXPECT_EQ(kept.front(), 0u);
  EXPECT_EQ(kept.back(), p.size() - 1);
  EXPECT_LT(kept.size(), p.size() / 4);  // most of the roll's steps go
  EXPECT_TRUE(std::is_sorted(kept.begin(), kept.end()));
  for (size_t j = 1; j < kept.size(); ++j)
    for (size_t i = kept[j - 1] + 1; i < kept[j]; ++i)
      EXPECT_LE(distanceToSegment(p[i], p[kept[j - 1]], p[kept[j]]), 0.25 + 1e-9) << i;
  EXPECT_TRUE(std::binary_search(kept.begin(), kept.end(), size_t{400}));  // the spike
  // The turning point: dropping it would cut the way back short.
  EXPECT_TRUE(std::binary_search(kept.begin(), kept.end(), size_t{400 + 199}));

  // Nothing to thin: one point, two points, a point repeated.
  EXPECT_EQ(thinnedPolyline({}, 0.25), std::vector<size_t>{});
  EXPECT_EQ(thinnedPolyline({{1, 1}}, 0.25), std::vector<size_t>{0});
  EXPECT_EQ(thinnedPolyline({{1, 1}, {1, 1}, {1, 1}}, 0.25), (std::vector<size_t>{0, 2}));
}

// A rock's path is a path of its own, so a run plot of many rocks is many
// modest paths, not one of megabytes.
TEST(SvgWriter, EachPolylineIsAPathOfItsOwn) {
  PlotSurface s("paths");
  ASSERT_TRUE(s.setScale(0, 100, 100, -100));
  for (int k = 0; k < 3; ++k) {
    const std::vector<float> x{0, 50, 100}, y{10.0f * k, 50, 10.0f * k};
    s.polyline(x.data(), y.data(), x.size(), colour::midBlue);
  }
  EXPECT_EQ(count(svgOf(s, 400, 400), "<path"), 3u);
}

// The paths of a picture's polylines are made on several threads, a batch
// at a time: each is still written in its place among the other operations,
// as the same polyline drawn alone writes it, across the batches' seams.
std::vector<std::string> pathElements(const std::string& svg) {
  std::vector<std::string> out;
  for (size_t at = svg.find("<path"); at != std::string::npos; at = svg.find("<path", at + 1))
    out.push_back(svg.substr(at, svg.find("/>", at) + 2 - at));
  return out;
}

TEST(SvgWriter, PolylinesAmongOtherOperationsKeepTheirPlaces) {
  const auto draw = [](PlotSurface& s, int k) {
    const float f = static_cast<float>(k % 97);
    if (k % 5 == 4) {
      s.line(f, 0, f, 90, colour::black);
      return;
    }
    const std::vector<float> x{f, f + 1, f + 2, f + 2.5f, f + 3}, y{90, 60 - f / 3, 40, 41, 10};
    s.polyline(x.data(), y.data(), x.size(), Rgb{static_cast<std::uint8_t>(k % 251), static_cast<std::uint8_t>(k / 251), 9});
  };
  PlotSurface all("all");
  ASSERT_TRUE(all.setScale(0, 100, 100, -100));
  std::vector<std::string> expected;
  for (int k = 0; k < 1300; ++k) {
    draw(all, k);
    PlotSurface alone("alone");
    ASSERT_TRUE(alone.setScale(0, 100, 100, -100));
    draw(alone, k);
    for (std::string& e : pathElements(svgOf(alone, 400, 400))) expected.push_back(std::move(e));
  }
  // The panel's background and frame are rectangles, not paths.
  EXPECT_EQ(pathElements(svgOf(all, 400, 400)), expected);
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

// A document of some megabytes goes to the stream in pieces as its paths
// are made; the pieces must join up to the very document the string form
// gives, labels, zoom rectangle and closing tags included.
TEST(SvgWriter, AStreamedDocumentIsTheSameDocument) {
  PlotSurface a("a"), b("b");
  ASSERT_TRUE(a.setScale(0, 100, 100, -100));
  ASSERT_TRUE(b.setScale(0, 100, 100, -100));
  for (int i = 0; i < 30000; ++i) {
    const float x = static_cast<float>(i % 997) / 10, y = static_cast<float>(i % 89);
    a.line(x, y, x + 3, y + 7, i % 3 ? colour::midBlue : colour::black);
    b.circle(x, y, 0.5f + static_cast<float>(i % 5), colour::blue);
  }
  a.setLabel("xtitle", "Distance & height", 50, 5);
  b.zoomRect() = PlotRect{true, 10, 90, 30, 20, colour::black, false};
  const std::vector<SvgPanel> panels{{&a, 10, 40, 600, 400}, {&b, 10, 440, 600, 400}};
  const std::vector<SvgCaption> captions{SvgCaption{"Cragwend Trajectory Paths", 310, 30, 15, true}};
  const std::string whole = svgDocument(620, 850, panels, captions);
  ASSERT_GT(whole.size(), 2'000'000u);

  std::ostringstream out;
  writeSvgDocument(out, 620, 850, panels, captions);
  EXPECT_TRUE(out.str() == whole);
}

// Paths and circles whose points are held elsewhere (as the run plot's
// paths refer to the stored tracks) write the very document that the same
// points copied into the surface give, points that are not numbers included.
TEST(SvgWriter, SharedPointsWriteTheSameDocumentAsCopiedOnes) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  auto xy = std::make_shared<std::vector<float>>();
  for (int i = 0; i < 400; ++i) xy->push_back(static_cast<float>(i % 100) + 0.01f * i);
  for (int i = 0; i < 400; ++i) xy->push_back(i == 200 ? nan : static_cast<float>((i * 37) % 90));
  const float *x = xy->data(), *y = x + 400;
  PlotSurface copied("copied"), shared("shared");
  for (PlotSurface* s : {&copied, &shared}) ASSERT_TRUE(s->setScale(0, 100, 100, -100));
  copied.polyline(x, y, 400, colour::midBlue);
  copied.circles(x + 1, y + 1, 300, 0.7f, colour::grey);
  shared.polyline(SharedPoints{xy, x, y, 1}, 400, colour::midBlue);
  shared.circles(SharedPoints{xy, x + 1, y + 1, 1}, 300, 0.7f, colour::grey);
  xy.reset();  // the surface keeps the points
  EXPECT_TRUE(svgOf(shared, 600, 400) == svgOf(copied, 600, 400));
}

}  // namespace
}  // namespace cragwend
