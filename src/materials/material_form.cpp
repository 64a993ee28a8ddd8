// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of a material's form; see material_form.h.
#include "materials/material_form.h"

#include <optional>

#include "base/number_text.h"

namespace cragwend {

namespace {

// Turns a material into the texts of its form and back. On the way back, the first text that
// cannot be read throws Bad with a finished message, and materialFromTexts catches it and returns
// that message. The result is built in a local material, so the caller's one stays as it was after
// a failure.
struct Bad {
  std::string text;
};

// Blank text means "not given" and yields nullopt, which is different from a 0 typed in.
std::optional<double> number(const std::string& text, const std::string& what) {
  const std::string t(trimBlanks(text));
  if (t.empty()) return std::nullopt;
  double v = 0;
  if (exactNumber(t, v)) return v;
  throw Bad{what + ": \"" + t + "\" is not a number" +
            (t.find(',') != std::string::npos ? " (use a point as the decimal separator)" : "")};
}

std::string numberOrEmpty(const std::optional<double>& v) { return v ? shortestText(*v) : std::string(); }

}  // namespace

MaterialTexts materialTexts(const Material& m) {
  MaterialTexts t;
  t.name = m.name;
  for (Coefficient c : kAllCoefficients) {
    const size_t i = static_cast<size_t>(index(c));
    t.value[i] = numberOrEmpty(m.value(c));
    if (const auto r = m.range(c)) {
      t.min[i] = shortestText(r->min);
      t.max[i] = shortestText(r->max);
    }
  }
  t.citation = m.source.citation;
  t.site = m.source.site;
  // No blocks shows as an empty text, which reads back as 0, the field's default.
  t.blocks = m.source.blocks > 0 ? std::to_string(m.source.blocks) : std::string();
  t.fit = m.source.fit;
  t.date = m.source.date;
  t.note = m.note;
  return t;
}

std::string materialFromTexts(const MaterialTexts& t, Material& out) {
  Material m;
  try {
    m.name = std::string(trimBlanks(t.name));
    for (Coefficient c : kAllCoefficients) {
      const size_t i = static_cast<size_t>(index(c));
      const std::string name = coefficientName(c);
      m.values[i] = number(t.value[i], name);
      const auto lo = number(t.min[i], name + " from"), hi = number(t.max[i], name + " to");
      // Only a lone end is refused here; 0.5 to 0.2 gets through and is left to materialProblem.
      if (lo.has_value() != hi.has_value()) throw Bad{name + ": give the range's both ends, or neither"};
      if (lo) m.ranges[i] = CoefficientRange{*lo, *hi};
    }
    m.source.citation = t.citation;
    m.source.site = t.site;
    m.source.fit = t.fit;
    m.source.date = t.date;
    const std::string blocks(trimBlanks(t.blocks));
    if (!blocks.empty()) {
      const auto v = strictNumber(blocks);
      // The limits are tested before the cast, since converting a double too large for int is
      // undefined. 12.5 fails because the cast gives 12.
      if (!v || *v < 0 || *v > 1e9 || *v != static_cast<int>(*v)) throw Bad{"blocks: a whole number of observed blocks"};
      m.source.blocks = static_cast<int>(*v);
    }
    m.note = t.note;
  } catch (const Bad& b) {
    return b.text;
  }
  out = std::move(m);
  return {};
}

}  // namespace cragwend
