// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing a quantity that is given exactly or with a spread: a start
// velocity, a spin, a rock's size scale or mass.
//
// A spread is normal (mean and standard deviation, truncated to [min, max]),
// lognormal (the mean and standard deviation of the quantity itself, not of
// its logarithm, truncated likewise) or uniform on [min, max]; an open
// bound is given as an infinity. A truncated spread is drawn from the
// truncated distribution itself: one uniform draw mapped through the
// inverse of the distribution function over the cut range, so that a range
// far out in a tail (normal(0, 1) cut to [4, 5]) is drawn as exactly as one
// about the mean, never clamped to a bound.
//
// Untruncated normal draws use the Box-Muller transform of two uniform
// draws of the generator, so a sequence of draws is fixed by the
// generator's seed and stream on every platform with the same maths library.
#pragma once

#include <limits>
#include <string>

namespace cragwend {

class UniformRandom;

struct Spread {
  enum class Kind { Exact, Normal, Lognormal, Uniform };
  Kind kind = Kind::Exact;
  double value = 0;  // Exact: the value; Normal and Lognormal: the mean
  double sd = 0;     // Normal and Lognormal: the standard deviation
  double min = -std::numeric_limits<double>::infinity();
  double max = std::numeric_limits<double>::infinity();

  static Spread exact(double v) { return Spread{Kind::Exact, v, 0}; }
  bool isExact() const { return kind == Kind::Exact; }
  friend bool operator==(const Spread&, const Spread&) = default;
};

// One draw of s. An exact spread takes no draw from rng.
double drawSpread(const Spread& s, UniformRandom& rng);

// Why s cannot be drawn from, in words for the user ("the standard deviation
// must not be negative"); empty when it can. `what` names the quantity.
std::string spreadProblem(const Spread& s, const std::string& what);

// The short text of a spread as an editor's table cell shows it and reads
// it back: "1.5", "normal 1 0.5", "normal 1 0.5 0 3" (mean, sd, min, max),
// "lognormal 1 0.3 0.2", "uniform -1 1". spreadFromText is false, with s
// unchanged, for a text of another form.
std::string spreadText(const Spread& s);
bool spreadFromText(const std::string& text, Spread& s);

// "exact", "normal", "lognormal", "uniform", and back; false for another word.
const char* spreadKindName(Spread::Kind k);
bool spreadKindFromName(const std::string& name, Spread::Kind& k);

}  // namespace cragwend
