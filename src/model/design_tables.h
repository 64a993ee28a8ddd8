// SPDX-License-Identifier: GPL-3.0-or-later
// The records the design outputs of a run leave behind: sample statistics,
// the design values at the analysis points, the envelopes along the slope,
// the end modes and the net statistics. Plain data; results/ computes them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace cragwend {

struct SampleStats {
  int count = 0;
  double mean = 0, stddev = 0;
  double p50 = 0, p90 = 0, p95 = 0, p98 = 0;
  double min = 0, max = 0;
};

// The quantities of the design tables, in their row order.
enum class DesignQuantity { Horizontal, Vertical, Angular, Absolute, Energy, BounceHeight };
inline constexpr int kDesignQuantities = 6;
inline constexpr std::array<DesignQuantity, kDesignQuantities> kAllDesignQuantities{
    DesignQuantity::Horizontal, DesignQuantity::Vertical, DesignQuantity::Angular,
    DesignQuantity::Absolute,   DesignQuantity::Energy,   DesignQuantity::BounceHeight};

// The design values of one analysis point are per rock: each rock that
// passed the point gives one sample of each quantity, the largest it had at
// its passages there (velocities and spin by their magnitude).
struct PointDesignValues {
  int point = 0;      // 1..nanalysis
  float x = 0;        // m
  int dropped = 0;    // rocks of the run (end mode 4 or 5)
  int rocks = 0;      // rocks that passed the point at least once
  int passages = 0;   // crossings of the point by all rocks, as ncrossings of the summary
  std::array<SampleStats, kDesignQuantities> stats{};  // by DesignQuantity, one sample per rock
  std::vector<float> bounce;  // each rock's largest bounce height there, in rock order, m

  const SampleStats& of(DesignQuantity q) const { return stats[static_cast<size_t>(q)]; }
};

enum class EnvelopeQuantity { Energy, Absolute, BounceHeight };
inline constexpr int kEnvelopeQuantities = 3;
inline constexpr std::array<EnvelopeQuantity, kEnvelopeQuantities> kAllEnvelopeQuantities{
    EnvelopeQuantity::Energy, EnvelopeQuantity::Absolute, EnvelopeQuantity::BounceHeight};

struct EnvelopeValue {
  int rocks = 0;  // rocks that contribute; max and p95 are 0 when none does
  double max = 0, p95 = 0;
};

struct EnvelopeBin {
  double from = 0, to = 0;  // m
  std::array<EnvelopeValue, kEnvelopeQuantities> values{};
  // The slope's y beneath the step of the bin's largest bounce height, m;
  // where an envelope of heights stands on the profile. 0 without heights.
  double ground = 0;
  const EnvelopeValue& of(EnvelopeQuantity q) const { return values[static_cast<size_t>(q)]; }
};

struct EnvelopeTable {
  std::vector<EnvelopeBin> bins;
  bool empty() const { return bins.empty(); }
  // Largest maximum of a quantity over all bins (0 without data).
  double peak(EnvelopeQuantity q) const;
};

// Why a rock's run ended, as rocks.csv and the counts name it.
enum class RockEnd { Stopped, Caught, TimeOut, StepIndex, NumericalFault, LeftProfile };
inline constexpr int kRockEnds = 6;

struct EndModeCounts {
  int rocks = 0;      // rocks dropped (end mode 4 or 5)
  int stopped = 0;    // end mode 4 and not caught by a net
  int abandoned = 0;  // end mode 5, for every reason
  std::vector<int> caught;  // [net - 1]: rocks caught by each active net
  std::array<int, kRockEnds> ends{};  // by RockEnd
  int of(RockEnd e) const { return ends[static_cast<size_t>(e)]; }
};

struct NetStatistics {
  int net = 0;  // 1..nnets
  float xbase = 0, ybase = 0, xtop = 0, ytop = 0;  // m
  std::int32_t capacity = 0;                        // J
  int dropped = 0;                                  // rocks of the run
  int reached = 0;                                  // rocks whose centre crossed the net
  int caught = 0, caughtUpslope = 0, caughtDownslope = 0;  // rocks; caught = the two sides together
  int brokeThrough = 0;                             // rocks
  int flewOver = 0;  // rocks whose path passed above the net's top (they may meet it later)
  SampleStats height, energy;                       // over the impacts, one per rock
};

}  // namespace cragwend
