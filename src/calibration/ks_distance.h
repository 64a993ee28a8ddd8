// SPDX-License-Identifier: GPL-3.0-or-later
// The two-sample Kolmogorov-Smirnov distance between observed and simulated
// values, and the distance below which the two samples are taken to come
// from one distribution.
//
// D = max over x of |F_obs(x) - F_sim(x)|, F the empirical distribution
// functions (the fraction of a sample at or below x). With n and m values,
// D is below its critical value at level alpha when
//   D < c(alpha) sqrt((n + m) / (n m)),  c(alpha) = sqrt(-ln(alpha / 2) / 2)
// (c(0.05) = 1.358), the large-sample form of the test (F. J. Massey,
// 1951, "The Kolmogorov-Smirnov test for goodness of fit", Journal of the
// American Statistical Association 46(253), 68-78); it errs on the side of
// accepting for very small samples.
#pragma once

#include <vector>

namespace cragwend {

// The level of the test every calibration uses.
inline constexpr double kCalibrationAlpha = 0.05;

// D of two samples, each sorted ascending; 1 when either is empty.
double ksDistance(const std::vector<double>& a, const std::vector<double>& b);

// The critical value of D for samples of n and m values at level alpha; 1
// (nothing is below it) when either is empty.
double ksCriticalValue(int n, int m, double alpha = kCalibrationAlpha);

// The empirical distribution function of a sorted sample at x: the
// fraction of values at or below x.
double empiricalCdf(const std::vector<double>& sorted, double x);

}  // namespace cragwend
