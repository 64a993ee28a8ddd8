// SPDX-License-Identifier: GPL-3.0-or-later
// A surface material: a name for the coefficients of a kind of slope
// surface, with where they come from.
//
// A material gives some or all of the nine coefficients (materials/
// coefficients.h); picking it for a region fills the fields it gives and
// leaves the others. A range beside a value is where a calibration may look
// for it. The source says where the figures come from: a published table
// (its citation) or a calibration against observed rockfalls (the site, the
// blocks observed and how well the fit reproduced them).
#pragma once

#include <array>
#include <optional>
#include <string>

#include "materials/coefficients.h"

namespace cragwend {

struct CoefficientRange {
  double min = 0, max = 0;
  bool operator==(const CoefficientRange&) const = default;
};

struct MaterialSource {
  std::string citation;  // a published source: authors, year, title, where
  std::string site;      // a calibrated entry: the profiles it was fitted on
  int blocks = 0;        // observed blocks (stop positions) of the fit
  std::string fit;       // how well: the distance, its critical value, the runs
  std::string date;      // when the entry was made (YYYY-MM-DD), for calibrated entries
  bool operator==(const MaterialSource&) const = default;
};

struct Material {
  std::string name;
  std::array<std::optional<double>, kCoefficientCount> values{};   // [index(c)]
  std::array<std::optional<CoefficientRange>, kCoefficientCount> ranges{};
  MaterialSource source;
  std::string note;

  std::optional<double> value(Coefficient c) const { return values[static_cast<size_t>(index(c))]; }
  std::optional<CoefficientRange> range(Coefficient c) const { return ranges[static_cast<size_t>(index(c))]; }
  bool operator==(const Material&) const = default;
};

}  // namespace cragwend
