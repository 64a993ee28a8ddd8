// The sources and rocks editor's checks; see sources_editor.h.
#include "editors/sources_editor.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "model/project.h"
#include "model/rock_body.h"
#include "results/bounce_height.h"

namespace cragwend {

namespace {

std::string nth(const char* what, size_t i) { return std::string(what) + " " + std::to_string(i + 1); }

template <class T>
std::string shareProblem(const std::vector<T>& items, const char* what, const char* plural) {
  if (items.empty()) return {};
  double sum = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    if (!(items[i].share > 0)) return "The share of " + nth(what, i) + " must be greater than 0 %";
    sum += items[i].share;
  }
  if (std::fabs(sum - 100) > 0.01) return std::string("The shares of the ") + plural + " must add up to 100 %";
  return {};
}

// Height of (x, y) above the slope surface beneath it: negative inside the
// slope, empty beyond the profile.
std::optional<float> above(const SlopeState& s, double x, double y) {
  return heightAboveSlope(s, static_cast<float>(x), static_cast<float>(y));
}

bool inside(const SlopeState& s, double x, double y) {
  const auto h = above(s, x, y);
  return h && *h <= 0;
}

// A line is inside the slope somewhere when one of its corners is, or the
// slope rises above it at a slope point within its x range (the difference
// of two polylines is linear between their corners).
bool lineInside(const SlopeState& s, SourcePoint a, SourcePoint b) {
  if (inside(s, a.x, a.y) || inside(s, b.x, b.y)) return true;
  if (a.x == b.x) return false;
  for (int i = 1; i <= s.nslopepoints && s.xslope.has(i); ++i) {
    const double x = s.xslope(i);
    if (x <= std::min(a.x, b.x) || x >= std::max(a.x, b.x)) continue;
    const double y = a.y + (x - a.x) * (b.y - a.y) / (b.x - a.x);
    if (inside(s, x, y)) return true;
  }
  return false;
}

std::string sourceProblem(const RockSource& src, size_t i, const SlopeState& slope) {
  const std::string name = nth("source", i);
  if (src.points.empty()) return "The " + name + " has no point";
  for (const auto& [spread, what] : {std::pair{&src.vx, "horizontal start velocity"},
                                     std::pair{&src.vy, "vertical start velocity"},
                                     std::pair{&src.w, "start spin"}}) {
    std::string p = spreadProblem(*spread, std::string(what) + " of " + name);
    if (!p.empty()) return p;
  }
  if (src.points.size() == 1) {
    if (inside(slope, src.points[0].x, src.points[0].y)) return "The " + name + " lies inside the slope";
    return {};
  }
  for (size_t k = 1; k < src.points.size(); ++k)
    if (lineInside(slope, src.points[k - 1], src.points[k]))
      return "The line of " + name + " runs inside the slope between its points " + std::to_string(k) + " and " +
             std::to_string(k + 1);
  return {};
}

std::string rockProblem(const RockPopulation& pop, size_t i) {
  const std::string name = nth("rock type", i);
  RockBody rb;
  if (!populationBody(pop, rb)) return "The shape of " + name + " has no area or no mass";
  const Spread* spread = pop.size == RockPopulation::Size::Scale  ? &pop.scale
                         : pop.size == RockPopulation::Size::Mass ? &pop.mass
                                                                  : nullptr;
  if (!spread) return {};
  const char* what = pop.size == RockPopulation::Size::Scale ? "scale" : "mass";
  std::string p = spreadProblem(*spread, std::string(what) + " of " + name);
  if (!p.empty()) return p;
  const bool positive = spread->kind == Spread::Kind::Exact ? spread->value > 0
                        : spread->kind == Spread::Kind::Lognormal ? spread->min >= 0 || std::isinf(spread->min)
                                                                  : spread->min > 0;
  if (!positive) return std::string("The ") + what + " of " + name + " must stay above 0 (give it a minimum above 0)";
  return {};
}

}  // namespace

Verdict checkSourcesAndRocks(const SourcesAndRocks& sr, const SlopeState& slope) {
  std::string problem = shareProblem(sr.sources, "source", "sources");
  for (size_t i = 0; problem.empty() && i < sr.sources.size(); ++i) problem = sourceProblem(sr.sources[i], i, slope);
  if (problem.empty()) problem = shareProblem(sr.populations, "rock type", "rock types");
  for (size_t i = 0; problem.empty() && i < sr.populations.size(); ++i) problem = rockProblem(sr.populations[i], i);
  if (!problem.empty()) return Verdict::refuse(problem);
  return Verdict::ok();
}

Verdict okSources(Project& p) {
  // The slope as the next run will gather it: rows 1..nslopepoints.
  namespace fc = field::frmcoordinates;
  SlopeState slope;
  const int n = p.run.slope.nslopepoints;
  slope.nslopepoints = static_cast<int16>(n);
  slope.xslope.redim(1, std::max(n, 1));
  slope.yslope.redim(1, std::max(n, 1));
  for (int i = 1; i <= n; ++i) {
    slope.xslope(i) = static_cast<float>(p.record.value(fc::Text1, i));
    slope.yslope(i) = static_cast<float>(p.record.value(fc::Text2, i));
  }
  Verdict v = checkSourcesAndRocks(p.sources, slope);
  if (v.done) p.sourcesstatus = kConfirmed;
  return v;
}

}  // namespace cragwend
