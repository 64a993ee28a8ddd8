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

// The standard normal distribution function Phi(z), accurate far into the
// lower tail (erfc keeps its relative precision there).
double normalCdf(double z) { return 0.5 * std::erfc(-z / std::sqrt(2.0)); }

// Its inverse for p in (0, 1): P. J. Acklam's rational approximation
// (relative error below 1.2e-9), made accurate to the last bits by one step
// of Halley's method on Phi(z) - p.
double normalQuantile(double p) {
  static const double a[] = {-3.969683028665376e+01, 2.209460984245205e+02, -2.759285104469687e+02,
                             1.383577518672690e+02,  -3.066479806614716e+01, 2.506628277459239e+00};
  static const double b[] = {-5.447609879822406e+01, 1.615858368580409e+02, -1.556989798598866e+02,
                             6.680131188771972e+01,  -1.328068155288572e+01};
  static const double c[] = {-7.784894002430293e-03, -3.223964580411365e-01, -2.400758277161838e+00,
                             -2.549732539343734e+00, 4.374664141464968e+00,  2.938163982698783e+00};
  static const double d[] = {7.784695709041462e-03, 3.224671290700398e-01, 2.445134137142996e+00,
                             3.754408661907416e+00};
  double z;
  if (p < 0.02425) {
    const double q = std::sqrt(-2 * std::log(p));
    z = (((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5]) /
        ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1);
  } else if (p > 1 - 0.02425) {
    const double q = std::sqrt(-2 * std::log1p(-p));
    z = -(((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5]) /
        ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1);
  } else {
    const double q = p - 0.5, r = q * q;
    z = (((((a[0] * r + a[1]) * r + a[2]) * r + a[3]) * r + a[4]) * r + a[5]) * q /
        (((((b[0] * r + b[1]) * r + b[2]) * r + b[3]) * r + b[4]) * r + 1);
  }
  const double e = normalCdf(z) - p;
  const double u = e * std::sqrt(2 * 3.14159265358979323846) * std::exp(z * z / 2);
  return z - u / (1 + z * u / 2);
}

// A standard normal draw cut to [lo, hi] (either may be infinite), by the
// inverse of the distribution function over the cut range: one uniform
// draw, however far out in a tail the range lies. A range above the mean
// is drawn as its mirror below it, where Phi keeps its precision.
double truncatedStandardNormal(double lo, double hi, UniformRandom& rng) {
  const bool mirrored = lo > 0;
  if (mirrored) {
    const double t = lo;
    lo = -hi;
    hi = -t;
  }
  const double pLo = normalCdf(lo), pHi = normalCdf(hi);
  const double u = pLo + (pHi - pLo) * static_cast<double>(rng.next());
  double z = u > 0 && u < 1 ? normalQuantile(u) : (u <= 0 ? lo : hi);
  z = std::clamp(z, lo, hi);  // the last bits of the quantile
  return mirrored ? -z : z;
}

}  // namespace

double drawSpread(const Spread& s, UniformRandom& rng) {
  if (s.kind == Spread::Kind::Exact) return s.value;
  if (s.kind == Spread::Kind::Uniform) return untruncated(s, rng);
  const bool bounded = std::isfinite(s.min) || std::isfinite(s.max);
  if (!bounded || !(s.sd > 0)) return untruncated(s, rng);
  if (s.kind == Spread::Kind::Normal)
    return s.value + s.sd * truncatedStandardNormal((s.min - s.value) / s.sd, (s.max - s.value) / s.sd, rng);
  // Lognormal: the normal of the logarithm, cut at the bounds' logarithms.
  const double ratio = s.sd / s.value;
  const double sigma = std::sqrt(std::log1p(ratio * ratio));
  const double mu = std::log(s.value) - sigma * sigma / 2;
  const double lo = s.min > 0 ? (std::log(s.min) - mu) / sigma : -INFINITY;
  const double hi = std::isfinite(s.max) ? (std::log(s.max) - mu) / sigma : INFINITY;
  return std::clamp(std::exp(mu + sigma * truncatedStandardNormal(lo, hi, rng)), s.min, s.max);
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
