// SPDX-License-Identifier: GPL-3.0-or-later
// Spreads and the per-rock draws of sources and rock populations: the
// distributions drawn as given, shares kept, truncation respected, scaled
// bodies against the closed forms.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/distributions.h"
#include "base/random.h"
#include "model/rock_body.h"
#include "run/rock_draws.h"

namespace cragwend {
namespace {

constexpr int kDraws = 100000;

struct Moments {
  double mean = 0, sd = 0, min = INFINITY, max = -INFINITY;
};

Moments momentsOf(const Spread& s) {
  UniformRandom rng(12345, 6789);
  double sum = 0, sum2 = 0;
  Moments m;
  for (int i = 0; i < kDraws; ++i) {
    const double v = drawSpread(s, rng);
    sum += v, sum2 += v * v;
    m.min = std::min(m.min, v), m.max = std::max(m.max, v);
  }
  m.mean = sum / kDraws;
  m.sd = std::sqrt(sum2 / kDraws - m.mean * m.mean);
  return m;
}

// Mean and standard deviation of 100,000 draws within five standard errors
// of the expected values (the error of the mean is sd / sqrt(n); of the
// standard deviation about sd / sqrt(2n)); truncated spreads stay inside
// their bounds.
TEST(Spreads, DrawsFollowTheirDistribution) {
  struct Case {
    const char* name;
    Spread spread;
    double mean, sd;
  };
  const double inf = INFINITY;
  // A normal truncated to [mean - sd, mean + sd] has sd * 0.53956 (the
  // closed form sqrt(1 - 2 phi(1) / (2 Phi(1) - 1))).
  const Case cases[] = {
      {"normal", {Spread::Kind::Normal, 2.0, 0.5, -inf, inf}, 2.0, 0.5},
      {"normal truncated at one sd", {Spread::Kind::Normal, 2.0, 0.5, 1.5, 2.5}, 2.0, 0.5 * 0.53956},
      {"lognormal", {Spread::Kind::Lognormal, 1.0, 0.3, -inf, inf}, 1.0, 0.3},
      {"uniform", {Spread::Kind::Uniform, 0, 0, 3.0, 5.0}, 4.0, 2.0 / std::sqrt(12.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Moments m = momentsOf(c.spread);
    EXPECT_NEAR(m.mean, c.mean, 5 * c.sd / std::sqrt(kDraws));
    EXPECT_NEAR(m.sd, c.sd, 5 * c.sd / std::sqrt(2.0 * kDraws));
    EXPECT_GE(m.min, c.spread.kind == Spread::Kind::Lognormal ? 0.0 : c.spread.min);
    EXPECT_LE(m.max, c.spread.max);
  }
}

// A normal cut to a window far out in its tail is drawn from the cut
// distribution, not clamped to the window's edge: the mean of N(0, 1) cut to
// [a, b] is (phi(a) - phi(b)) / (Phi(b) - Phi(a)), phi the density and Phi
// the distribution function; the tolerance is four standard errors.
TEST(Spreads, ATruncatedNormalIsDrawnFromTheCutDistribution) {
  const auto phi = [](double z) { return std::exp(-z * z / 2) / std::sqrt(2 * M_PI); };
  const auto Phi = [](double z) { return 0.5 * std::erfc(-z / std::sqrt(2.0)); };
  struct Case {
    double lo, hi;
  };
  for (const Case c : {Case{4, 5}, Case{6, 7}, Case{-7, -6}, Case{-1, 1}, Case{0.5, INFINITY}, Case{-INFINITY, -3}}) {
    SCOPED_TRACE(std::to_string(c.lo) + " to " + std::to_string(c.hi));
    const Spread s{Spread::Kind::Normal, 0, 1, c.lo, c.hi};
    UniformRandom rng(7, 11);
    const int n = 20000;
    double sum = 0, sum2 = 0;
    int atEdge = 0;
    for (int i = 0; i < n; ++i) {
      const double v = drawSpread(s, rng);
      ASSERT_TRUE(v >= c.lo && v <= c.hi) << v;
      atEdge += v == c.lo || v == c.hi;
      sum += v;
      sum2 += v * v;
    }
    const double mean = sum / n, sd = std::sqrt(sum2 / n - mean * mean);
    const double expected = (phi(c.lo) - phi(c.hi)) / (Phi(c.hi) - Phi(c.lo));
    EXPECT_NEAR(mean, expected, 4 * sd / std::sqrt(n));
    EXPECT_LE(atEdge, 1);
  }
  // One draw a value: the same stream gives the same values.
  const Spread far{Spread::Kind::Lognormal, 1, 0.3, 2.5, 3};
  UniformRandom a(3, 4), b(3, 4);
  for (int i = 0; i < 100; ++i) {
    const double v = drawSpread(far, a);
    EXPECT_EQ(v, drawSpread(far, b));
    EXPECT_TRUE(v >= 2.5 && v <= 3) << v;
  }
}

TEST(Spreads, AnExactValueTakesNoDraw) {
  UniformRandom rng;
  EXPECT_EQ(drawSpread(Spread::exact(3.5), rng), 3.5);
  EXPECT_EQ(rng.draws(), 0u);
}

TEST(Spreads, ProblemsAreNamed) {
  const double inf = INFINITY;
  struct Case {
    Spread spread;
    const char* problem;
  };
  const Case cases[] = {
      {{Spread::Kind::Normal, 1, -1, -inf, inf}, "The standard deviation of the spin must not be negative"},
      {{Spread::Kind::Lognormal, 0, 1, -inf, inf}, "The mean of a lognormal spin must be greater than zero"},
      {{Spread::Kind::Uniform, 0, 0, 2, 1}, "The minimum of the spin must not be greater than its maximum"},
      {{Spread::Kind::Uniform, 0, 0, -inf, 1}, "A uniform spin needs a finite minimum and maximum"},
      {{Spread::Kind::Normal, 0, 1, 20, 30}, "The bounds of the spin leave almost nothing of its distribution to draw from"},
      {{Spread::Kind::Normal, 0, 1, -1, 1}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(spreadProblem(c.spread, "spin"), c.problem);
}

// The cell texts of the editor's tables read back to the same spread, and
// texts of another form are refused.
TEST(Spreads, CellTextsRoundTrip) {
  const double inf = INFINITY;
  const Spread spreads[] = {Spread::exact(1.5),
                            {Spread::Kind::Normal, 1, 0.5, -inf, inf},
                            {Spread::Kind::Normal, 1, 0.5, 0, 3},
                            {Spread::Kind::Lognormal, 1, 0.3, 0.2, inf},
                            {Spread::Kind::Lognormal, 1, 0.3, -inf, 4},
                            {Spread::Kind::Uniform, 0, 0, -1, 1}};
  for (const Spread& s : spreads) {
    const std::string t = spreadText(s);
    SCOPED_TRACE(t);
    Spread back;
    ASSERT_TRUE(spreadFromText(t, back));
    EXPECT_EQ(back.kind, s.kind);
    EXPECT_EQ(back.value, s.value);
    EXPECT_EQ(back.sd, s.sd);
    EXPECT_EQ(back.min, s.min);
    EXPECT_EQ(back.max, s.max);
  }
  EXPECT_EQ(spreadText(spreads[2]), "normal 1 0.5 0 3");
  Spread s = Spread::exact(7);
  for (const char* bad : {"", "abc", "normal 1", "uniform 1", "1 2", "gauss 1 2", "0,5"}) {
    EXPECT_FALSE(spreadFromText(bad, s)) << bad;
    EXPECT_EQ(s.value, 7);
  }
}

// Two sources of 30 and 70 % and two rock types of 25 and 75 %: the shares
// of 100,000 rocks within five standard errors; every start lies on its
// source's line.
TEST(RockDraws, SharesAndLinesAreKept) {
  DrawState ds;
  ds.active = true;
  RockSource a, b;
  a.points = {{20, 75}, {40, 62}};
  a.share = 30;
  b.points = {{30, 90}};
  b.share = 70;
  ds.sources.sources = {a, b};
  RockPopulation disc, square;
  disc.rocktype = 1, disc.share = 25;
  square.rocktype = 7, square.b = 1, square.share = 75;
  ds.sources.populations = {disc, square};
  for (const RockPopulation& pop : ds.sources.populations) {
    RockBody rb;
    ASSERT_TRUE(populationBody(pop, rb));
    ds.bodies.push_back(rb);
  }
  int fromA = 0, discs = 0;
  for (int k = 1; k <= kDraws; ++k) {
    UniformRandom rng(1, drawStream(k));
    const RockDraw d = drawRock(ds, rng);
    if (d.source == 1) {
      ++fromA;
      ASSERT_GE(d.x0, 20.0f);
      ASSERT_LE(d.x0, 40.0f);
      ASSERT_NEAR(d.y0, 75 - 13.0 * (d.x0 - 20) / 20, 1e-4);
    } else {
      ASSERT_EQ(d.x0, 30.0f);
      ASSERT_EQ(d.y0, 90.0f);
    }
    if (d.rockType == 1) ++discs;
  }
  const auto within = [](int count, double p) {
    return std::fabs(count - p * kDraws) < 5 * std::sqrt(kDraws * p * (1 - p));
  };
  EXPECT_TRUE(within(fromA, 0.3)) << fromA;
  EXPECT_TRUE(within(discs, 0.25)) << discs;
}

// A disc, a square and a sphere scaled by 1.7: lengths times s, the area
// times s^2, the mass and inertia of a prism times s^2 and s^4 (of a ball
// s^3 and s^5), which is what building the body at the scaled dimensions
// gives.
TEST(RockDraws, ScaledBodiesMatchBodiesBuiltAtTheScaledSize) {
  const double s = 1.7;
  struct Case {
    int rocktype;
    double a, b;
  };
  for (const Case& c : {Case{1, 0.5, 0}, Case{7, 0, 1.2}, Case{3, 0.4, 0}}) {
    SCOPED_TRACE(c.rocktype);
    RockPopulation pop, big;
    pop.rocktype = big.rocktype = c.rocktype;
    pop.a = c.a, pop.b = c.b;
    big.a = c.a * s, big.b = c.b * s;
    RockBody base, built;
    ASSERT_TRUE(populationBody(pop, base));
    ASSERT_TRUE(populationBody(big, built));
    const RockBody scaled = scaledBody(base, s);
    EXPECT_NEAR(scaled.rockarea, built.rockarea, 1e-5 * built.rockarea);
    EXPECT_NEAR(scaled.rockmass, built.rockmass, 1e-5 * built.rockmass);
    EXPECT_NEAR(scaled.rockinertia, built.rockinertia, 1e-5 * built.rockinertia);
    EXPECT_NEAR(scaled.roundradius, built.roundradius, 1e-6);
    for (int j = 1; j <= base.nrockpoints; ++j) {
      EXPECT_NEAR(scaled.xrock(j), built.xrock(j), 1e-5);
      EXPECT_NEAR(scaled.vertexradius(j), built.vertexradius(j), 1e-5);
    }
  }
  // The closed forms of a disc: area pi a^2 (the 20-gon's is 0.9836 of it)
  // and a ball's mass 4/3 pi a^3 density.
  RockPopulation ball;
  ball.rocktype = 3, ball.a = 0.4, ball.density = 2500;
  RockBody rb;
  ASSERT_TRUE(populationBody(ball, rb));
  EXPECT_NEAR(scaledBody(rb, s).rockmass, 4.0 / 3 * M_PI * std::pow(0.4 * s, 3) * 2500, 1e-3 * rb.rockmass);
}

}  // namespace
}  // namespace cragwend
