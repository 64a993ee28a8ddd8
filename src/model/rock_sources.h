// SPDX-License-Identifier: GPL-3.0-or-later
// Where the rocks of a run come from and what rocks they are, beyond the one
// start position and the one rock of the editors: sources (points or lines
// above the slope, each with its share of the rocks and its own start
// velocities and spin) and rock populations (shapes with their density,
// share and size distribution). Both lists empty is the ordinary project:
// every rock starts at the start position as the rock shape window's rock.
#pragma once

#include <string_view>
#include <vector>

#include "base/distributions.h"

namespace cragwend {

struct SourcePoint {
  double x = 0, y = 0;  // m
  friend bool operator==(const SourcePoint&, const SourcePoint&) = default;
};

struct RockSource {
  // One point: every rock of the source starts there; two or more: a line
  // through them, the start drawn uniformly along its length.
  std::vector<SourcePoint> points;
  double share = 100;       // per cent of the rocks
  Spread vx, vy;            // start velocity, m/s
  Spread w;                 // start spin, rad/s, counter-clockwise positive
  friend bool operator==(const RockSource&, const RockSource&) = default;
};

struct RockPopulation {
  int rocktype = 1;                      // 1..14, a shape of the rock shape window
  double a = 0.5, b = 0, c = 0, h = 0;   // its dimensions as the window takes them, m
  std::vector<SourcePoint> polygon;      // rocktype 14: the drawn polygon (closing entry left out), m
  double density = 2200;                 // kg/m^3
  double thickness = 1;                  // m
  double share = 100;                    // per cent of the rocks
  // Exact: every rock at the dimensions; Scale: the dimensions times a drawn
  // factor; Mass: a drawn mass (kg), from which the factor follows.
  enum class Size { Exact, Scale, Mass };
  Size size = Size::Exact;
  Spread scale = Spread::exact(1);
  Spread mass = Spread::exact(0);
  friend bool operator==(const RockPopulation&, const RockPopulation&) = default;
};

// The word of a size in the files, the editor's cells and the runner's
// edits: "exact", "scale" or "mass"; sizeFromName leaves s alone for any
// other word.
inline const char* sizeName(RockPopulation::Size s) {
  return s == RockPopulation::Size::Scale ? "scale" : s == RockPopulation::Size::Mass ? "mass" : "exact";
}
inline bool sizeFromName(std::string_view name, RockPopulation::Size& s) {
  for (const auto k : {RockPopulation::Size::Exact, RockPopulation::Size::Scale, RockPopulation::Size::Mass})
    if (name == sizeName(k)) {
      s = k;
      return true;
    }
  return false;
}

struct SourcesAndRocks {
  std::vector<RockSource> sources;
  std::vector<RockPopulation> populations;
  bool empty() const { return sources.empty() && populations.empty(); }
  friend bool operator==(const SourcesAndRocks&, const SourcesAndRocks&) = default;
};

// What one rock of a run drew: its source and type (1-based; 0 when the
// project has none), its size factor and the start it was given.
struct RockDraw {
  int source = 0, rockType = 0;
  double scale = 1;
  double mass = 0;  // of the rock it became, kg
  float x0 = 0, y0 = 0, vx0 = 0, vy0 = 0, w0 = 0;
};

}  // namespace cragwend
