// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing spreads; see distributions.h.
#include "base/distributions.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "base/number_text.h"
#include "base/random.h"

namespace cragwend {

namespace {

// Turns a Spread into random numbers, checks it and converts it to and from text. drawSpread is
// the way in for draws: it repeats untruncated, which scales and shifts standardNormal, until a
// value lies within the bounds. The drawing code does no checking of its own, so a spread should
// have passed spreadProblem first. spreadText and spreadFromText share the kind names and the
// order of the numbers, so a change to one needs the same change in the other.
constexpr int kMaxRedraws = 1000;

// A draw in (0, 1]: the generator's [0, 1) turned round, so its logarithm is finite.
double openUniform(UniformRandom& rng) { return 1.0 - static_cast<double>(rng.next()); }

// Takes exactly two draws per call and keeps nothing between calls, so the result depends only on
// the generator's position. Drawing u1 before u2 is part of what makes a seeded sequence
// repeatable.
double standardNormal(UniformRandom& rng) {
  const double u1 = openUniform(rng), u2 = static_cast<double>(rng.next());
  return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * 3.14159265358979323846 * u2);
}

double untruncated(const Spread& s, UniformRandom& rng) {
  switch (s.kind) {
    case Spread::Kind::Exact: return s.value;
    case Spread::Kind::Normal: return s.value + s.sd * standardNormal(rng);
    case Spread::Kind::Lognormal: {
      // The log's parameters from the quantity's own mean m and deviation d:
      // sigma^2 = ln(1 + d^2 / m^2), mu = ln m - sigma^2 / 2.
      const double ratio = s.sd / s.value;
      // log1p keeps its precision when the deviation is small against the mean. For a mean of 1
      // and a deviation of 0.5, sigma2 is ln 1.25 = 0.223 and mu is -0.112.
      const double sigma2 = std::log1p(ratio * ratio);
      const double mu = std::log(s.value) - sigma2 / 2;
      return std::exp(mu + std::sqrt(sigma2) * standardNormal(rng));
    }
    case Spread::Kind::Uniform: return s.min + (s.max - s.min) * static_cast<double>(rng.next());
  }
  return s.value;
}

}  // namespace

double drawSpread(const Spread& s, UniformRandom& rng) {
  if (s.kind == Spread::Kind::Exact) return s.value;
  // A uniform draw is scaled to its bounds already, so it needs no redraw.
  if (s.kind == Spread::Kind::Uniform) return untruncated(s, rng);
  double v = 0;
  for (int i = 0; i < kMaxRedraws; ++i) {
    v = untruncated(s, rng);
    if (v >= s.min && v <= s.max) return v;
  }
  // v is the last rejected draw, so it goes to the bound on its own side. std::clamp requires min
  // <= max.
  return std::clamp(v, s.min, s.max);
}

std::string spreadProblem(const Spread& s, const std::string& what) {
  auto finite = [](double v) { return std::isfinite(v); };
  switch (s.kind) {
    case Spread::Kind::Exact:
      if (!finite(s.value)) return "The " + what + " must be a finite number";
      return {};
    case Spread::Kind::Normal:
    case Spread::Kind::Lognormal:
      if (!finite(s.value) || !finite(s.sd)) return "The mean and standard deviation of the " + what + " must be finite numbers";
      if (s.sd < 0) return "The standard deviation of the " + what + " must not be negative";
      if (s.kind == Spread::Kind::Lognormal && s.value <= 0)
        return "The mean of a lognormal " + what + " must be greater than zero";
      if (std::isnan(s.min) || std::isnan(s.max) || s.min > s.max)
        return "The minimum of the " + what + " must not be greater than its maximum";
      // Refuses a window more than eight deviations from the mean: mean 0, deviation 1 and minimum
      // 9 fail, since 8 < 9. With a deviation of 0, the mean itself must lie within the bounds.
      if (s.value + 8 * s.sd < s.min || s.value - 8 * s.sd > s.max)
        return "The bounds of the " + what + " leave almost nothing of its distribution to draw from";
      return {};
    case Spread::Kind::Uniform:
      if (!finite(s.min) || !finite(s.max)) return "A uniform " + what + " needs a finite minimum and maximum";
      if (s.min > s.max) return "The minimum of the " + what + " must not be greater than its maximum";
      return {};
  }
  return {};
}

std::string spreadText(const Spread& s) {
  if (s.kind == Spread::Kind::Exact) return shortestText(s.value);
  std::string out = spreadKindName(s.kind);
  if (s.kind == Spread::Kind::Uniform) return out + " " + shortestText(s.min) + " " + shortestText(s.max);
  out += " " + shortestText(s.value) + " " + shortestText(s.sd);
  if (std::isfinite(s.min) || std::isfinite(s.max)) {
    // The numbers are read by position, so an open minimum before a finite maximum needs a
    // placeholder: "normal 1 0.5 -inf 3". An open maximum is just left out.
    out += " " + (std::isfinite(s.min) ? shortestText(s.min) : std::string("-inf"));
    if (std::isfinite(s.max)) out += " " + shortestText(s.max);
  }
  return out;
}

bool spreadFromText(const std::string& text, Spread& s) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  if (words.empty()) return false;
  Spread next;
  std::vector<double> n;
  // When the first word is no kind name, next.kind stays Exact and that word is read as a number,
  // so "1.5" and "exact 1.5" mean the same.
  const bool named = spreadKindFromName(words[0], next.kind);
  for (size_t i = named ? 1 : 0; i < words.size(); ++i) {
    double v;
    if (words[i] == "-inf") v = -std::numeric_limits<double>::infinity();
    else if (!exactNumber(words[i], v)) return false;
    n.push_back(v);
  }
  switch (next.kind) {
    case Spread::Kind::Exact:
      if (n.size() != 1 || !std::isfinite(n[0])) return false;
      next.value = n[0];
      break;
    case Spread::Kind::Uniform:
      if (n.size() != 2) return false;
      next.min = n[0], next.max = n[1];
      break;
    // Normal and Lognormal: bounds left out stay infinite. Only the form is checked here; a
    // negative deviation is left to spreadProblem.
    default:
      if (n.size() < 2 || n.size() > 4) return false;
      next.value = n[0], next.sd = n[1];
      if (n.size() >= 3) next.min = n[2];
      if (n.size() == 4) next.max = n[3];
  }
  s = next;
  return true;
}

const char* spreadKindName(Spread::Kind k) {
  switch (k) {
    case Spread::Kind::Exact: return "exact";
    case Spread::Kind::Normal: return "normal";
    case Spread::Kind::Lognormal: return "lognormal";
    case Spread::Kind::Uniform: return "uniform";
  }
  return "exact";
}

// k is left untouched when no name matches, which spreadFromText relies on.
bool spreadKindFromName(const std::string& name, Spread::Kind& k) {
  for (Spread::Kind c : {Spread::Kind::Exact, Spread::Kind::Normal, Spread::Kind::Lognormal, Spread::Kind::Uniform})
    if (name == spreadKindName(c)) {
      k = c;
      return true;
    }
  return false;
}

}  // namespace cragwend
