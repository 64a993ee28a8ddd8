// SPDX-License-Identifier: GPL-3.0-or-later
// What the result tables need of one rock, made when the rock ends: its
// passages of the analysis points, its final position, its largest values
// per metre of slope, its largest kinetic energy and bounce height and the
// nets it flew over. The tables of a run read these instead of walking
// every stored step again, so a run's full tracks are needed only for the
// tables and pictures of paths.
//
// A digest is made against a layout: the analysis points, the slope and
// the nets of the run. A table asked for other points, another slope or
// other nets than the layout's makes the digests it needs from the tracks.
#pragma once

#include <cstdint>
#include <vector>

namespace cragwend {

// The values stored at step s of a passage (s, s + 1) of an analysis
// point, and the height above the slope there.
struct PassageSample {
  float vx = 0, vy = 0, w = 0, vabs = 0, ke = 0;
  float bounce = 0;
  bool hasBounce = false;
};

// A rock's largest kinetic energy, absolute velocity and bounce height over
// its steps in one 1 m bin (NaN where it had none), and the y of the step
// of the largest bounce height (the slope lies bounce below it).
struct EnvelopeCell {
  std::int32_t bin = 0;  // 0-based, from the layout's first bin
  float ke = 0, vabs = 0, bounce = 0;
  float y = 0;
  double ground() const { return static_cast<double>(y) - bounce; }
};

struct RockDigest {
  bool made = false;
  bool hasFinal = false;        // the rock stored a step (nsteps >= 0)
  float xfinal = 0, yfinal = 0;  // reference point at its last stored step, m
  float maxKe = 0;               // largest kinetic energy over its steps, kJ
  bool hasBounce = false;        // some step lay over the slope
  float maxBounce = 0;           // largest height of its centre above the slope, m
  std::vector<std::vector<PassageSample>> passages;  // [point - 1], in step order
  std::vector<EnvelopeCell> envelope;                // bins in the order the rock first reached them
  std::vector<char> flewOver;                        // [net - 1]: 1 when it flew over the net
};

// A net's base and top, m.
struct NetLine {
  float xbase = 0, ybase = 0, xtop = 0, ytop = 0;
  bool operator==(const NetLine&) const = default;
};

// For each 1 m of x from x0, the slope segments whose x-range reaches into
// it, so that the height above the slope looks only at those.
struct SegmentIndex {
  double x0 = 0;
  std::vector<std::int32_t> start;     // bin b's segments are first[start[b] .. start[b + 1] - 1]
  std::vector<std::int32_t> segments;  // segment i runs from slope point i to i + 1
  bool empty() const { return start.empty(); }
};

// What digests are made against.
struct DigestLayout {
  bool made = false;
  std::vector<float> xpoints;            // analysis point i at [i - 1], m
  std::vector<float> xslope, yslope;     // slope points, m
  std::vector<NetLine> nets;             // net i at [i - 1]
  // Envelope bins: nb bins of 1 m from x0; none when nb is 0.
  double envelopeX0 = 0;
  int envelopeBins = 0;
  SegmentIndex index;
};

}  // namespace cragwend
