// SPDX-License-Identifier: GPL-3.0-or-later
// Histograms: ranges, bins, ticks, value labels and titles of the worked
// velocity and energy cases, the edge rule, and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "results/bounce_histogram.h"
#include "results/design_values.h"
#include "results/histogram.h"
#include "results_fixture.h"
#include "support/recording_host.h"

namespace cragwend {
namespace {

// A summary whose point 1 holds the given samples of every quantity.
void setSamples(Project& p, const std::vector<float>& samples, int npoints = 1) {
  AnalysisSummary& s = p.summary;
  s.available = true;
  s.ncrossings.redim(1, npoints);
  s.ncrossings(1) = static_cast<std::int32_t>(samples.size());
  for (SampleTable* t : {&s.vycross, &s.vxcross, &s.wcross, &s.vabscross, &s.kecross}) {
    t->redim(static_cast<int>(samples.size()), npoints);
    for (size_t i = 0; i < samples.size(); ++i) (*t)(static_cast<int>(i) + 1, 1) = samples[i];
  }
}

// x of the tick marks: black vertical lines hanging below the axis.
std::vector<float> tickXs(const PlotSurface& s) {
  std::vector<float> xs;
  for (const DrawOp& op : test::opsOf(s, DrawOp::Kind::Line, colour::black))
    if (op.x1 == op.x2 && op.y1 == 0 && op.y2 < 0) xs.push_back(op.x1);
  return xs;
}

std::vector<std::string> labels(const PlotSurface& s, const char* name) {
  std::vector<std::string> out;
  for (int j = 0; j <= 10; ++j) out.push_back(test::shown(s, std::string(name) + "(" + std::to_string(j) + ")"));
  while (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

TEST(Histogram, VerticalVelocitiesBelowMinusOne) {
  OpenProject p;
  setSamples(p, {-3.2f, -5.7f, -5.1f});
  ASSERT_TRUE(drawHistogram(p, Quantity::Vertical, 1));
  const PlotSurface& s = p.surfaces.frmhisto1_pichisto1;
  EXPECT_EQ(p.summary.titles.frmhisto1_Label1, "Analysis Point 1 Vertical Velocities (m/s)");

  // L = -7, U = -3, R = 4, maxf = 2: width 1.2 R, height -1.25 maxf.
  EXPECT_FLOAT_EQ(s.scale().left, -7.4f);
  EXPECT_FLOAT_EQ(s.scale().top, 2.2f);
  EXPECT_FLOAT_EQ(s.scale().width, 4.8f);
  EXPECT_FLOAT_EQ(s.scale().height, -2.5f);

  const auto bars = test::opsOf(s, DrawOp::Kind::FilledBox, Rgb{0, 0, 192});
  ASSERT_EQ(bars.size(), 4u);
  const float freq[] = {0, 2, 0, 1};
  for (int b = 0; b < 4; ++b) {
    EXPECT_FLOAT_EQ(bars[b].x1, -7.0f + b);
    EXPECT_FLOAT_EQ(bars[b].x2, -6.0f + b);
    EXPECT_FLOAT_EQ(bars[b].y2, freq[b]);
  }
  EXPECT_EQ(test::opsOf(s, DrawOp::Kind::Box, colour::black).size(), 4u);

  // u = 2: ticks from 0 downwards only, as U < 0; labels from L (case 3).
  EXPECT_EQ(tickXs(s), (std::vector<float>{0, -2, -4, -6}));
  EXPECT_EQ(labels(s, "Label"), (std::vector<std::string>{"-7", "-5", "-3"}));
  EXPECT_FLOAT_EQ(s.label("Label(0)")->left, -7);
  EXPECT_FLOAT_EQ(s.label("Label(0)")->top, -0.05f);  // t = -0.025 maxf
  EXPECT_EQ(labels(s, "Labelz"), (std::vector<std::string>{"0", "1", "2"}));
  EXPECT_FLOAT_EQ(s.label("Labelz(2)")->top, 2);
  EXPECT_FLOAT_EQ(s.label("Labelz(2)")->left, -7.24f);  // L - 0.06 R

  EXPECT_EQ(test::shown(s, "ytitle"), "Frequency");
  EXPECT_FLOAT_EQ(s.label("ytitle")->top, 2.1f);
  const PlotLabel* xt = s.label("xtitle");
  ASSERT_TRUE(xt && xt->visible);
  EXPECT_EQ(xt->text, "Vertical Velocity (m/s)");
  EXPECT_TRUE(xt->alignRight);  // ends at U
  EXPECT_FLOAT_EQ(xt->left, -3);
  EXPECT_FLOAT_EQ(xt->top, -0.17f);  // 3.4 t: under the value labels, which stand at t
}

TEST(Histogram, HorizontalVelocitiesAcrossZero) {
  OpenProject p;
  setSamples(p, {0.3f, 5.7f});
  ASSERT_TRUE(drawHistogram(p, Quantity::Horizontal, 1));
  const PlotSurface& s = p.surfaces.frmhisto1_pichisto1;
  // L = -1, U = 7: eight bins, u = 2, labels 0 to 6; -2 lies below L.
  EXPECT_EQ(test::opsOf(s, DrawOp::Kind::FilledBox, colour::brightRed).size(), 8u);
  EXPECT_EQ(labels(s, "Label"), (std::vector<std::string>{"0", "2", "4", "6"}));
  EXPECT_EQ(test::shown(s, "Label(6)"), "");
  EXPECT_EQ(tickXs(s), (std::vector<float>{0, 2, 4, 6, 0}));
  EXPECT_EQ(p.summary.titles.frmhisto1_Label1, "Analysis Point 1 Horizontal Velocities (m/s)");
}

TEST(Histogram, RangeRules) {
  struct Case {
    std::vector<float> samples;
    bool energy;
    double L, U, u;
    std::vector<int> freq;
  };
  const std::vector<Case> cases{
      {{-0.4f}, false, -2, 2, 2, {0, 1, 0, 0}},        // -1 <= max < 0: U = 2
      {{-1.5f}, false, -3, -1, 2, {0, 1}},             // max < -1: Int(max) + 1
      {{-5, -3.2f}, false, -6, -3, 2, {0, 1, 1}},      // a sample on an edge goes to the bin above
      {{0, 9.99f}, false, -1, 11, 2, {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}},
      {{12.4f, 180.6f, 250}, true, -100, 400, 200, {0, 1, 1, 1, 0}},
      {{-150, -120}, true, -300, -100, 200, {0, 2}},   // energy max < -100
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.samples));
    const auto h = histogramLayout(c.samples, c.energy);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->L, c.L);
    EXPECT_EQ(h->U, c.U);
    EXPECT_EQ(h->u, c.u);
    EXPECT_EQ(std::vector<int>(h->freq.begin(), h->freq.end()), c.freq);
  }
}

TEST(Histogram, KineticEnergyRoundsItsExtremesAndLabelsInHundreds) {
  OpenProject p;
  setSamples(p, {12.4f, 180.6f, 250});
  const auto h = histogramLayout({12.4f, 180.6f, 250}, true);
  EXPECT_EQ(h->min, 12);
  EXPECT_EQ(h->max, 250);
  ASSERT_TRUE(drawHistogram(p, Quantity::Energy, 1));
  const PlotSurface& s = p.surfaces.frmhisto1_pichisto1;
  EXPECT_EQ(test::opsOf(s, DrawOp::Kind::FilledBox, colour::blue).size(), 5u);
  EXPECT_EQ(labels(s, "Label"), (std::vector<std::string>{"0", "200", "400"}));
  EXPECT_EQ(test::shown(s, "Label(6)"), "");
  EXPECT_EQ(test::shown(s, "xtitle"), "Kinetic energy (KJ)");
}

TEST(Histogram, SevenSamplesInOneBinLabelEveryCount) {
  OpenProject p;
  setSamples(p, std::vector<float>(7, 2.5f));
  ASSERT_TRUE(drawHistogram(p, Quantity::Absolute, 1));
  const PlotSurface& s = p.surfaces.frmhisto1_pichisto1;
  EXPECT_EQ(labels(s, "Labelz"), (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7"}));
}

TEST(Histogram, ANewHistogramReplacesTheLabelsOfTheLast) {
  OpenProject p;
  setSamples(p, std::vector<float>(7, 2.5f));
  ASSERT_TRUE(drawHistogram(p, Quantity::Absolute, 1));
  setSamples(p, {-3.2f});
  ASSERT_TRUE(drawHistogram(p, Quantity::Angular, 1));
  const PlotSurface& s = p.surfaces.frmhisto1_pichisto1;
  EXPECT_EQ(labels(s, "Labelz"), (std::vector<std::string>{"0", "1"}));
  EXPECT_EQ(test::opsOf(s, DrawOp::Kind::FilledBox, colour::midMagenta).size(), 0u);
}

TEST(Histogram, NoPassageSaysNoDataAndNoRunStaysSilent) {
  test::RecordingHost host;
  OpenProject p(&host);
  EXPECT_FALSE(drawHistogram(p, Quantity::Vertical, 1));  // no run yet
  EXPECT_TRUE(host.messages.empty());

  setSamples(p, {-3.2f});
  ASSERT_TRUE(drawHistogram(p, Quantity::Vertical, 1));
  const auto before = p.surfaces.frmhisto1_pichisto1.ops().size();
  setSamples(p, {});
  EXPECT_FALSE(drawHistogram(p, Quantity::Vertical, 1));
  EXPECT_EQ(host.texts(), std::vector<std::string>{"No data "});
  EXPECT_EQ(p.surfaces.frmhisto1_pichisto1.ops().size(), before);
  EXPECT_FALSE(drawHistogram(p, Quantity::Vertical, 2));  // beyond the points of the last run
  EXPECT_EQ(host.messages.size(), 1u);
}

TEST(Histogram, FrequenciesBeyondSixteenBits) {
  const auto h = histogramLayout(std::vector<float>(40000, 2.5f), false);
  ASSERT_TRUE(h);
  EXPECT_EQ(h->maxf, 40000);
  EXPECT_EQ(h->freq[1], 40000);  // [2, 3), the second bin from L = 1
}

// A diverging value far beyond any physical velocity would need millions of
// bins: the histogram is refused instead of exhausting memory.
TEST(Histogram, AbsurdRangeIsRefused) {
  OpenProject p;
  setSamples(p, {1e8f, 2e8f});
  EXPECT_FALSE(drawHistogram(p, Quantity::Vertical, 1));
  EXPECT_TRUE(p.surfaces.frmhisto1_pichisto1.ops().empty());
}

TEST(Histogram, TwentyFiveMembersWithTheirButtons) {
  std::set<std::string> buttons;
  for (Quantity q : {Quantity::Vertical, Quantity::Horizontal, Quantity::Angular, Quantity::Absolute, Quantity::Energy})
    for (int point = 1; point <= 5; ++point) {
      const HistogramMember* m = histogramMember(q, point);
      ASSERT_TRUE(m);
      buttons.insert(m->button);
      EXPECT_EQ(histogramMemberByButton(m->button), m);
      EXPECT_EQ(std::string(m->pressed), "Image" + std::to_string(std::stoi(m->button + 5) + 1));
    }
  EXPECT_EQ(buttons.size(), 25u);
  EXPECT_FALSE(histogramMember(Quantity::Vertical, 6));
  EXPECT_EQ(std::string(histogramMemberByButton("Image29")->title), "Analysis Point 5 Angular  Velocities (Rad/s)");
  EXPECT_EQ(std::string(histogramMemberByButton("Image13")->xtitle), "Angular Velocity (rad/s)");
}

// A picture of the surface at width x height pixels: each visible label a box
// of 7 pixels a character by 14 (the program's and the exported pictures'
// fonts are smaller), each bar a box. The first overlap between two labels or
// between a label and a bar, in words; empty when none.
std::string firstCollision(const PlotSurface& s, double width, double height) {
  const UserScale& u = s.scale();
  const auto px = [&](double x) { return (x - u.left) / u.width * width; };
  const auto py = [&](double y) { return (y - u.top) / u.height * height; };
  struct Box {
    std::string what;
    double l, t, r, b;
  };
  std::vector<Box> labels, bars;
  for (const auto& [name, l] : s.labels()) {
    if (!l.visible) continue;
    const double w = 7.0 * static_cast<double>(l.text.size()), x = px(l.left), y = py(l.top);
    labels.push_back({name + " '" + l.text + "'", l.alignRight ? x - w : x, y, l.alignRight ? x : x + w, y + 14});
  }
  for (const DrawOp& op : s.ops())
    if (op.kind == DrawOp::Kind::FilledBox && op.y2 > op.y1)
      bars.push_back({"a bar", std::min(px(op.x1), px(op.x2)), py(op.y2), std::max(px(op.x1), px(op.x2)), py(op.y1)});
  const auto meet = [](const Box& a, const Box& b) { return a.l < b.r && b.l < a.r && a.t < b.b && b.t < a.b; };
  for (size_t i = 0; i < labels.size(); ++i) {
    for (size_t j = i + 1; j < labels.size(); ++j)
      if (meet(labels[i], labels[j])) return labels[i].what + " meets " + labels[j].what;
    for (const Box& b : bars)
      if (meet(labels[i], b)) return labels[i].what + " meets " + b.what;
  }
  return {};
}

// Samples spread over [lo, hi), n of them, the same for every run.
std::vector<float> spread(float lo, float hi, int n) {
  std::mt19937 g(7);
  std::uniform_real_distribution<float> d(lo, hi);
  std::vector<float> out;
  for (int i = 0; i < n; ++i) out.push_back(d(g));
  return out;
}

// The titles carry the units (the quantity's along x, what the bars count
// up the side) and no title runs into a number or a bar: for the histogram
// window at the exported size and at the window's size in a 1000 x 650
// program, and for the bounce histogram also in its small corner of the
// design values window.
TEST(Histogram, TitlesCarryUnitsAndMeetNoNumber) {
  const struct {
    Quantity q;
    float lo, hi;
    int n;
  } cases[] = {{Quantity::Vertical, -18, -7, 200},     {Quantity::Horizontal, -2, 12, 40},
               {Quantity::Absolute, 3, 29, 500},      {Quantity::Angular, -30, 30, 3},
               {Quantity::Energy, 0, 2400, 1000},     {Quantity::Energy, 150, 180, 1}};
  for (const auto& c : cases) {
    OpenProject p;
    setSamples(p, spread(c.lo, c.hi, c.n));
    ASSERT_TRUE(drawHistogram(p, c.q, 1));
    const PlotSurface& s = p.surfaces.frmhisto1_pichisto1;
    EXPECT_EQ(test::shown(s, "ytitle"), "Frequency");
    EXPECT_NE(test::shown(s, "xtitle").find(c.q == Quantity::Energy ? "(KJ)" : "/s)"), std::string::npos);
    for (auto [w, h] : {std::pair{900.0, 500.0}, std::pair{735.0, 490.0}})
      EXPECT_EQ(firstCollision(s, w, h), "") << quantityKey(c.q) << " " << c.n << " samples at " << w << " x " << h;
  }
  for (int n : {1, 20, 200, 3000}) {
    PointDesignValues v;
    v.point = 1;
    v.bounce = spread(0, 11, n);
    PlotSurface s;
    ASSERT_TRUE(drawBounceHistogramOn(v, s));
    EXPECT_EQ(test::shown(s, "ytitle"), "Frequency (rocks)");
    for (auto [w, h] : {std::pair{900.0, 500.0}, std::pair{320.0, 180.0}})
      EXPECT_EQ(firstCollision(s, w, h), "") << "bounce " << n << " rocks at " << w << " x " << h;
  }
}

}  // namespace
}  // namespace cragwend
