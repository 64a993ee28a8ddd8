// SPDX-License-Identifier: GPL-3.0-or-later
// The nine surface coefficients of a slope region, as materials and
// calibrations name them: the values en, et, rolling (rolling resistance),
// mu (friction) and ledge (ledge deviation, degrees), and the deviations
// en_dev, et_dev, rolling_dev and mu_dev. Each is one field of the two
// coefficient editors, with the range the editors' OK accepts.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "model/fields.h"

namespace cragwend {

enum class Coefficient : int { en, et, rolling, mu, ledge, en_dev, et_dev, rolling_dev, mu_dev };
inline constexpr int kCoefficientCount = 9;

inline constexpr std::array<Coefficient, kCoefficientCount> kAllCoefficients{
    Coefficient::en,     Coefficient::et,     Coefficient::rolling,     Coefficient::mu,    Coefficient::ledge,
    Coefficient::en_dev, Coefficient::et_dev, Coefficient::rolling_dev, Coefficient::mu_dev};

// "en", "et_dev", ...
const char* coefficientName(Coefficient c);
std::optional<Coefficient> coefficientFromName(std::string_view name);
// "en, et, rolling, mu, ledge, en_dev, et_dev, rolling_dev, mu_dev", for messages.
const char* coefficientNames();

// The field of region i that holds the coefficient.
FieldId coefficientField(Coefficient c);

// The values a coefficient may take: what the editors' OK accepts for the
// values (0 to 1, the ledge deviation -180 to 180 degrees); 0 to 1 for the
// deviations, which the editors take as they are.
struct CoefficientBounds {
  double lo, hi;
};
CoefficientBounds coefficientBounds(Coefficient c);

inline int index(Coefficient c) { return static_cast<int>(c); }

}  // namespace cragwend
