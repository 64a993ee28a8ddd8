// SPDX-License-Identifier: GPL-3.0-or-later
// Coefficient names and fields; see coefficients.h.
#include "materials/coefficients.h"

namespace cragwend {

namespace {

// Answers questions about a coefficient from one table row holding its name, editor field and
// bounds. The enumeration value is the row number, so a row out of place would silently hand out
// another coefficient's field.
struct CoefficientInfo {
  const char* name;
  FieldId field;
  CoefficientBounds bounds;
};

namespace f1 = field::frmcoefficients;
namespace f2 = field::frmcoefficients2;

// In the order of the enumeration.
const CoefficientInfo kInfo[kCoefficientCount] = {
    {"en", f1::Text1, {0, 1}},          {"et", f1::Text2, {0, 1}},     {"rolling", f2::Text1, {0, 1}},
    {"mu", f2::Text3, {0, 1}},          {"ledge", f2::Text2, {-180, 180}}, {"en_dev", f1::Text4, {0, 1}},
    {"et_dev", f1::Text5, {0, 1}},      {"rolling_dev", f2::Text4, {0, 1}}, {"mu_dev", f2::text6, {0, 1}},
};

}  // namespace

const char* coefficientName(Coefficient c) { return kInfo[index(c)].name; }

// Compares exactly, case included: "en_dev" is found, "En" gives nullopt.
std::optional<Coefficient> coefficientFromName(std::string_view name) {
  for (Coefficient c : kAllCoefficients)
    if (name == kInfo[index(c)].name) return c;
  return std::nullopt;
}

// Written out by hand, so a change to the names in kInfo has to be repeated here.
const char* coefficientNames() { return "en, et, rolling, mu, ledge, en_dev, et_dev, rolling_dev, mu_dev"; }

FieldId coefficientField(Coefficient c) { return kInfo[index(c)].field; }

CoefficientBounds coefficientBounds(Coefficient c) { return kInfo[index(c)].bounds; }

}  // namespace cragwend
