// SPDX-License-Identifier: GPL-3.0-or-later
// The sources and rocks editor's checks; see sources_editor.h.
#include "editors/sources_editor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "base/colours.h"
#include "base/number_text.h"
#include "base/plot_surface.h"
#include "base/random.h"
#include "model/project.h"
#include "model/rock_body.h"
#include "results/bounce_height.h"

namespace cragwend {

namespace {

// Turns a 0-based index into the number the user sees: index 0 of "source" gives "source 1".
std::string nth(const char* what, size_t i) { return std::string(what) + " " + std::to_string(i + 1); }

// Shared by sources and rock types, whose elements both carry a share in percent. Returns an empty
// string when there is no problem, which is also the result for an empty list.
template <class T>
std::string shareProblem(const std::vector<T>& items, const char* what, const char* plural) {
  if (items.empty()) return {};
  double sum = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    // Written as a negated comparison so that a NaN share is refused too.
    if (!(items[i].share > 0)) return "The share of " + nth(what, i) + " must be greater than 0 %";
    sum += items[i].share;
  }
  // The tolerance lets rounded thirds pass: three shares of 33.333 sum to 99.999, while three of
  // 33.3 sum to 99.9 and are refused.
  if (std::fabs(sum - 100) > 0.01) return std::string("The shares of the ") + plural + " must add up to 100 %";
  return {};
}

// Height of (x, y) above the slope surface beneath it: negative inside the
// slope, empty beyond the profile.
std::optional<float> above(const SlopeState& s, double x, double y) {
  return heightAboveSlope(s, static_cast<float>(x), static_cast<float>(y));
}

// A point exactly on the surface counts as inside. A point beyond the profile has no height and
// does not count.
bool inside(const SlopeState& s, double x, double y) {
  const auto h = above(s, x, y);
  return h && *h <= 0;
}

// A line is inside the slope somewhere when one of its corners is, or the
// slope rises above it at a slope point within its x range (the difference
// of two polylines is linear between their corners).
bool lineInside(const SlopeState& s, SourcePoint a, SourcePoint b) {
  // The ends are tested first, so the loop below needs only the slope points strictly between
  // them.
  if (inside(s, a.x, a.y) || inside(s, b.x, b.y)) return true;
  // A vertical line has no slope point strictly within its x range, and the interpolation below
  // would divide by zero.
  if (a.x == b.x) return false;
  for (int i = 1; i <= s.nslopepoints && s.xslope.has(i); ++i) {
    const double x = s.xslope(i);
    if (x <= std::min(a.x, b.x) || x >= std::max(a.x, b.x)) continue;
    // Height of the line at the slope point's x: from (10, 50) to (30, 30), x = 20 gives 40.
    const double y = a.y + (x - a.x) * (b.y - a.y) / (b.x - a.x);
    if (inside(s, x, y)) return true;
  }
  return false;
}

// Returns the first problem found, or an empty string. The spreads are checked before the
// position, so a source with both faults is reported for its spread.
std::string sourceProblem(const RockSource& src, size_t i, const SlopeState& slope) {
  const std::string name = nth("source", i);
  if (src.points.empty()) return "The " + name + " has no point";
  for (const auto& [spread, what] : {std::pair{&src.vx, "horizontal start velocity"},
                                     std::pair{&src.vy, "vertical start velocity"},
                                     std::pair{&src.w, "start spin"}}) {
    std::string p = spreadProblem(*spread, std::string(what) + " of " + name);
    if (!p.empty()) return p;
  }
  // A single point forms no segment, so the loop over pairs would never test it.
  if (src.points.size() == 1) {
    if (inside(slope, src.points[0].x, src.points[0].y)) return "The " + name + " lies inside the slope";
    return {};
  }
  // k is the index of the segment's second point, which equals the 1-based number of its first: k
  // = 1 tests points[0] and points[1] and reports points 1 and 2.
  for (size_t k = 1; k < src.points.size(); ++k)
    if (lineInside(slope, src.points[k - 1], src.points[k]))
      return "The line of " + name + " runs inside the slope between its points " + std::to_string(k) + " and " +
             std::to_string(k + 1);
  return {};
}

// Builds the body first, since a scale or mass spread is of no use on a shape without area or
// mass. The body is a local that is dropped afterwards; only the success of building it matters
// here.
std::string rockProblem(const RockPopulation& pop, size_t i) {
  const std::string name = nth("rock type", i);
  RockBody rb;
  if (!populationBody(pop, rb)) return "The shape of " + name + " has no area or no mass";
  // Selects the spread that the size setting uses. An exact size uses neither, so the body check
  // is all it needs.
  const Spread* spread = pop.size == RockPopulation::Size::Scale  ? &pop.scale
                         : pop.size == RockPopulation::Size::Mass ? &pop.mass
                                                                  : nullptr;
  if (!spread) return {};
  const char* what = pop.size == RockPopulation::Size::Scale ? "scale" : "mass";
  std::string p = spreadProblem(*spread, std::string(what) + " of " + name);
  if (!p.empty()) return p;
  // Scale and mass must stay positive for every draw. A lognormal draw is positive by nature, so a
  // minimum of 0 or no finite minimum will do; a normal or uniform spread needs a minimum above 0,
  // and a minimum of exactly 0 is refused.
  const bool positive = spread->kind == Spread::Kind::Exact ? spread->value > 0
                        : spread->kind == Spread::Kind::Lognormal ? spread->min >= 0 || std::isinf(spread->min)
                                                                  : spread->min > 0;
  if (!positive) return std::string("The ") + what + " of " + name + " must stay above 0 (give it a minimum above 0)";
  return {};
}

}  // namespace

Verdict checkSourcesAndRocks(const SourcesAndRocks& sr, const SlopeState& slope) {
  // The problem string steers the sequence: once it is filled, the later loops and checks are
  // skipped, so the user gets one message, for the earliest problem. Shares are checked before the
  // single items, and sources before rock types.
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
  // A local copy holding only the point count and the coordinates, which are what the checks here
  // read directly. The project's own slope state is not changed.
  SlopeState slope;
  const int n = p.run.slope.nslopepoints;
  slope.nslopepoints = static_cast<int16>(n);
  // Sized for at least one element, so the bounds stay valid when there are no slope points.
  slope.xslope.redim(1, std::max(n, 1));
  slope.yslope.redim(1, std::max(n, 1));
  for (int i = 1; i <= n; ++i) {
    slope.xslope(i) = static_cast<float>(p.record.value(fc::Text1, i));
    slope.yslope(i) = static_cast<float>(p.record.value(fc::Text2, i));
  }
  Verdict v = checkSourcesAndRocks(p.sources, slope);
  // The flag changes only on success; a refusal leaves it at its former value.
  if (v.done) p.sourcesstatus = kConfirmed;
  return v;
}

namespace {

// Strips spaces at both ends, then requires the rest to be wholly a number. A refused text with a
// comma, such as "1,5", gets the hint about the decimal separator; other refusals quote the text
// as typed, spaces included.
bool readNum(const std::string& t, double& v, std::string& error) {
  const auto first = t.find_first_not_of(' '), last = t.find_last_not_of(' ');
  const std::string s = first == std::string::npos ? std::string() : t.substr(first, last - first + 1);
  if (exactNumber(s, v)) return true;
  error = s.find(',') != std::string::npos ? "Use a point as the decimal separator" : "\"" + t + "\" is not a number";
  return false;
}

// Writes the form that readPoints takes back, such as "20,75 40,62", so an unedited cell can be
// read again.
std::string pointsText(const std::vector<SourcePoint>& pts) {
  std::string out;
  for (const SourcePoint& q : pts) out += (out.empty() ? "" : " ") + shortestText(q.x) + "," + shortestText(q.y);
  return out;
}

// White space separates the pairs, so none may stand within one: "20, 75" splits into "20," and
// "75" and is refused.
bool readPoints(const std::string& t, std::vector<SourcePoint>& pts, std::string& error) {
  std::istringstream in(t);
  std::vector<SourcePoint> out;
  for (std::string pair; in >> pair;) {
    const size_t comma = pair.find(',');
    SourcePoint q;
    // The message for a single number is dropped, as the one below describes the whole pair.
    std::string ignored;
    if (comma == std::string::npos || !readNum(pair.substr(0, comma), q.x, ignored) ||
        !readNum(pair.substr(comma + 1), q.y, ignored)) {
      error = "Give the points as x,y pairs separated by spaces, as \"20,75 40,62\"";
      return false;
    }
    out.push_back(q);
  }
  if (out.empty()) {
    error = "A source needs at least one point";
    return false;
  }
  // The caller's points are replaced only after every pair has been read, so a refused edit leaves
  // the old list intact.
  pts = std::move(out);
  return true;
}

// The parser gives only success or failure, so after a failure the text is looked at again to
// choose the most helpful message.
bool readSpreadCell(const std::string& t, Spread& s, std::string& error) {
  if (spreadFromText(t, s)) return true;
  std::istringstream in(t);
  std::string first;
  in >> first;
  Spread::Kind kind = Spread::Kind::Exact;
  // The first word tells whether the user was naming a kind of spread. A refused "uniform 1" then
  // gets the form for uniform, and a refused "normal 5" the one with mean and standard deviation.
  const bool named = spreadKindFromName(first, kind);
  // Tested before the kind, because a decimal comma spoils the numbers whichever kind was named.
  if (t.find(',') != std::string::npos)
    error = "Use a point as the decimal separator";
  else if (named && kind == Spread::Kind::Uniform)
    error = "A uniform spread takes its minimum and maximum: \"uniform MIN MAX\"";
  else if (named)
    error = std::string("A ") + spreadKindName(kind) + " spread takes at least its mean and standard deviation: \"" +
            spreadKindName(kind) + " MEAN SD [MIN MAX]\"";
  else
    error = "Give a number, or \"normal MEAN SD [MIN MAX]\", \"lognormal MEAN SD [MIN MAX]\" or \"uniform MIN MAX\"";
  return false;
}

}  // namespace

// The title is looked up by the enumerator's position, so the list has to stay in the order of
// SourceColumn.
const char* sourceColumnTitle(SourceColumn c) {
  static const char* const titles[kSourceColumns] = {"Points x,y (m)", "Share (%)", "vx (m/s)", "vy (m/s)",
                                                     "Spin (rad/s)"};
  return titles[static_cast<int>(c)];
}

// Follows the order of RockColumn in the same way; a column added in the middle of the enum needs
// its title at the same place here.
const char* rockColumnTitle(RockColumn c) {
  static const char* const titles[kRockColumns] = {"Shape", "a (m)", "b (m)", "c (m)", "h (m)",
                                                   "Density (kg/m^3)", "Thickness (m)", "Share (%)",
                                                   "Size", "Scale or mass (kg)"};
  return titles[static_cast<int>(c)];
}

// The row comes in counted from 0 and is shown from 1, so row 0 is reported as row 1.
std::string sourceCellProblem(size_t row, SourceColumn c, const std::string& problem) {
  return "Sources, row " + std::to_string(row + 1) + ", column \"" + sourceColumnTitle(c) + "\": " + problem;
}

std::string rockCellProblem(size_t row, RockColumn c, const std::string& problem) {
  return "Rock types, row " + std::to_string(row + 1) + ", column \"" + rockColumnTitle(c) + "\": " + problem;
}

// Each column's text must be in the form setSourceCell reads for the same column, so a change of
// format has to be made in both.
std::string sourceCell(const RockSource& s, SourceColumn c) {
  switch (c) {
    case SourceColumn::Points: return pointsText(s.points);
    case SourceColumn::Share: return shortestText(s.share);
    case SourceColumn::Vx: return spreadText(s.vx);
    case SourceColumn::Vy: return spreadText(s.vy);
    case SourceColumn::W: return spreadText(s.w);
  }
  return {};
}

// Passes the edit to the reader for the column's kind of value, which fills error when it returns
// false.
bool setSourceCell(RockSource& s, SourceColumn c, const std::string& text, std::string& error) {
  switch (c) {
    case SourceColumn::Points: return readPoints(text, s.points, error);
    case SourceColumn::Share: return readNum(text, s.share, error);
    case SourceColumn::Vx: return readSpreadCell(text, s.vx, error);
    case SourceColumn::Vy: return readSpreadCell(text, s.vy, error);
    case SourceColumn::W: return readSpreadCell(text, s.w, error);
  }
  return false;
}

std::string rockCell(const RockPopulation& r, RockColumn c) {
  switch (c) {
    case RockColumn::Shape: return std::to_string(r.rocktype);
    case RockColumn::A: return shortestText(r.a);
    case RockColumn::B: return shortestText(r.b);
    case RockColumn::C: return shortestText(r.c);
    case RockColumn::H: return shortestText(r.h);
    case RockColumn::Density: return shortestText(r.density);
    case RockColumn::Thickness: return shortestText(r.thickness);
    case RockColumn::Share: return shortestText(r.share);
    case RockColumn::Size: return sizeName(r.size);
    // The cell shows the spread that belongs to the chosen size. An exact size has none, so its
    // cell is empty.
    case RockColumn::Distribution:
      return r.size == RockPopulation::Size::Scale  ? spreadText(r.scale)
             : r.size == RockPopulation::Size::Mass ? spreadText(r.mass)
                                                    : std::string();
  }
  return {};
}

bool setRockCell(RockPopulation& r, RockColumn c, const std::string& text, std::string& error) {
  double v = 0;
  switch (c) {
    case RockColumn::Shape:
      // Read into a local first, so that the rock type keeps its shape when the number turns out
      // to be unusable.
      if (!readNum(text, v, error)) return false;
      // Only whole numbers from 1 to 13 pass: 2.5 fails the first test and 14 the last.
      if (v != std::floor(v) || v < 1 || v > 13) {
        error = "The shape is a number from 1 (Disc) to 13 (Octogon)";
        return false;
      }
      r.rocktype = static_cast<int>(v);
      return true;
    case RockColumn::A: return readNum(text, r.a, error);
    case RockColumn::B: return readNum(text, r.b, error);
    case RockColumn::C: return readNum(text, r.c, error);
    case RockColumn::H: return readNum(text, r.h, error);
    case RockColumn::Density: return readNum(text, r.density, error);
    case RockColumn::Thickness: return readNum(text, r.thickness, error);
    case RockColumn::Share: return readNum(text, r.share, error);
    case RockColumn::Size:
      if (sizeFromName(text, r.size)) return true;
      error = "The size is exact, scale or mass";
      return false;
    case RockColumn::Distribution:
      // Without a scale or mass size there is no spread to store the text in, so the size column
      // has to be set before this one.
      if (r.size == RockPopulation::Size::Exact) {
        error = "An exact size draws nothing: choose scale or mass first";
        return false;
      }
      // Scale and mass keep separate spreads, so an edit made under one size leaves the other's
      // values as they were.
      return readSpreadCell(text, r.size == RockPopulation::Size::Scale ? r.scale : r.mass, error);
  }
  return false;
}

RockSource newSource(const Project& p) {
  RockSource s;
  // Takes the start position fields as they are, without any check; a position inside the slope is
  // found later by checkSourcesAndRocks.
  s.points = {{p.record.value(field::frmstartposition::Text5), p.record.value(field::frmstartposition::Text6)}};
  return s;
}

RockPopulation newRockType(const Project& p) {
  namespace fr = field::frmrocktypes;
  RockPopulation r;
  const int t = p.run.rock.rocktype;
  // A current shape outside 1 to 13 becomes shape 1, since the shape column accepts no other
  // numbers.
  r.rocktype = t >= 1 && t <= 13 ? t : 1;
  r.a = p.record.value(fr::text, 1);
  r.b = p.record.value(fr::text, 2);
  r.c = p.record.value(fr::text, 3);
  r.h = p.record.value(fr::text, 4);
  // Gives a disc a usable size when its dimension field holds nothing positive.
  if (r.rocktype == 1 && r.a <= 0) r.a = 0.5;
  r.density = p.record.value(fr::Text5);
  r.thickness = p.record.value(fr::Text1);
  return r;
}

void drawSourcesPreview(const Project& p, const SourcesAndRocks& sr, PlotSurface& s) {
  namespace fc = field::frmcoordinates;
  std::vector<SourcePoint> slope;
  // Works from the field values and skips unused rows, so the preview does not depend on
  // nslopepoints or on a confirmed slope.
  for (int i = 1; i <= 50; ++i) {
    const double x = p.record.value(fc::Text1, i), y = p.record.value(fc::Text2, i);
    if (x != 0 && y != 0) slope.push_back({x, y});
  }
  // Starting from opposite infinities makes the first point set all four limits.
  double x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
  auto extend = [&](const SourcePoint& q) {
    x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
  };
  for (const SourcePoint& q : slope) extend(q);
  // Source points widen the view too, so a source high above the slope or beside it stays in the
  // picture.
  for (const RockSource& src : sr.sources)
    for (const SourcePoint& q : src.points) extend(q);
  s.clear();
  // With no points the limits are still infinite, and with a single point or a flat set there is
  // no extent to scale to. In these cases the surface is left cleared.
  if (!(x1 > x0) || !(y1 > y0)) return;
  const double dx = x1 - x0, dy = y1 - y0;
  // Adds a tenth as margin on each side: x from 0 to 200 gives a left edge of -20 and a width of
  // 240. The negative height makes y grow upwards.
  if (!s.setScale(static_cast<float>(x0 - 0.1 * dx), static_cast<float>(y1 + 0.1 * dy), static_cast<float>(1.2 * dx),
                  static_cast<float>(-1.2 * dy)))
    return;
  for (size_t i = 1; i < slope.size(); ++i)
    s.line(static_cast<float>(slope[i - 1].x), static_cast<float>(slope[i - 1].y), static_cast<float>(slope[i].x),
           static_cast<float>(slope[i].y), colour::black);
  // The marker size follows the width of the drawing, so the circles keep their proportion to
  // slopes of different lengths.
  const float r = static_cast<float>(0.008 * dx);
  for (const RockSource& src : sr.sources) {
    for (size_t i = 1; i < src.points.size(); ++i)
      s.line(static_cast<float>(src.points[i - 1].x), static_cast<float>(src.points[i - 1].y),
             static_cast<float>(src.points[i].x), static_cast<float>(src.points[i].y), colour::red);
    // Drawn after the source's lines so that the circles lie on top; a source of one point appears
    // as its circle alone.
    for (const SourcePoint& q : src.points) s.circle(static_cast<float>(q.x), static_cast<float>(q.y), r, colour::red);
  }
}

void drawSpreadPreview(const Spread& spread, PlotSurface& s) {
  s.clear();
  // An unusable spread is left blank like an exact one, since drawing samples from it would have
  // no meaning.
  if (spread.isExact() || !spreadProblem(spread, "value").empty()) return;
  constexpr int kBins = 20, kSamples = 2000;
  // The generator starts from the same constant on each call, so an unchanged spread gives the
  // same histogram when it is redrawn.
  UniformRandom rng(20261220);
  std::vector<double> v(kSamples);
  for (double& x : v) x = drawSpread(spread, rng);
  const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
  // If all draws are equal the range is 0, and a width of 1 avoids dividing by zero below.
  const double from = *lo, width = (*hi - *lo) > 0 ? (*hi - *lo) / kBins : 1;
  std::array<int, kBins> count{};
  // The largest draw falls on the upper edge and needs the clamp: for draws from 0 to 10 the width
  // is 0.5, so 10 gives index 20 and goes into the last bin, 19.
  for (double x : v) ++count[static_cast<size_t>(std::clamp(static_cast<int>((x - from) / width), 0, kBins - 1))];
  const int top = *std::max_element(count.begin(), count.end());
  // The top edge lies a tenth above the tallest bar, and the negative height of the same size puts
  // the count 0 at the bottom edge.
  if (!s.setScale(static_cast<float>(from), static_cast<float>(1.1 * top), static_cast<float>(width * kBins),
                  static_cast<float>(-1.1 * top)))
    return;
  // Each bar fills nine tenths of its bin, which leaves a gap to the next one.
  for (int b = 0; b < kBins; ++b)
    s.filledBox(static_cast<float>(from + b * width), 0, static_cast<float>(from + (b + 0.9) * width),
                static_cast<float>(count[static_cast<size_t>(b)]), colour::blue);
}

}  // namespace cragwend
