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

#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>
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
  bool envelopeGathered = false;  // its envelope cells went to the run's EnvelopeGather
  float xfinal = 0, yfinal = 0;  // reference point at its last stored step, m
  float maxKe = 0;               // largest kinetic energy over its steps, kJ
  bool hasBounce = false;        // some step lay over the slope
  float maxBounce = 0;           // largest height of its centre above the slope, m
  std::vector<std::vector<PassageSample>> passages;  // [point - 1], in step order
  std::vector<EnvelopeCell> envelope;                // bins in the order the rock first reached them;
                                                     // a run's gather takes them when the rock ends
  std::vector<char> flewOver;                        // [net - 1]: 1 when it flew over the net
};

// The largest values of one quantity in one envelope bin over the rocks
// gathered: how many rocks had a value, and, in no order, at least the
// largest min(rocks, keep) of them, enough for the bin's maximum and 95th
// percentile. Once trimmed to the largest keep, a value not above the least
// of those can change neither.
struct EnvelopeTop {
  std::int32_t rocks = 0;
  bool trimmed = false;
  float least = 0;  // once trimmed: the least of the values kept then
  std::vector<float> largest;
};

struct SpillClose {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// A run's envelope cells, taken from the digests in rock order as the rocks
// end (a rock that ends before those numbered below it waits), so that the
// run holds per bin only the values its envelope table can need, not every
// rock's cells. With a spill the cells also go, rock by rock, to an unnamed
// file that run-data.bin is written from; the file goes with the gather.
// A copy holds the values gathered but no spill, a move takes the spill;
// either has a lock of its own.
struct EnvelopeGather {
  EnvelopeGather() = default;
  EnvelopeGather(const EnvelopeGather& o) { *this = o; }
  EnvelopeGather(EnvelopeGather&& o) noexcept { *this = std::move(o); }
  EnvelopeGather& operator=(EnvelopeGather&& o) noexcept {
    if (this == &o) return *this;
    sized = o.sized;
    failed = o.failed;
    keep = o.keep;
    tops = std::move(o.tops);
    highest = std::move(o.highest);
    ground = std::move(o.ground);
    fed = o.fed;
    waiting = std::move(o.waiting);
    spill = std::move(o.spill);
    spillFailed = o.spillFailed;
    spillError = std::move(o.spillError);
    return *this;
  }
  EnvelopeGather& operator=(const EnvelopeGather& o) {
    if (this == &o) return *this;
    sized = o.sized;
    failed = o.failed;
    keep = o.keep;
    tops = o.tops;
    highest = o.highest;
    ground = o.ground;
    fed = o.fed;
    waiting = o.waiting;
    spill.reset();
    spillFailed = o.spillFailed || o.spill != nullptr;
    spillError = o.spill ? "a copy of the results holds no envelope cells" : o.spillError;
    return *this;
  }

  std::mutex mutex;
  bool sized = false;
  bool failed = false;    // an allocation failed part way: the values are not whole
  std::int64_t keep = 0;  // values kept per bin and quantity
  std::vector<std::array<EnvelopeTop, 3>> tops;  // [bin][ke, vabs, bounce]
  std::vector<float> highest;   // [bin]: the highest bounce, NaN for none
  std::vector<double> ground;   // [bin]: the ground beneath it (first rock wins ties)
  std::int32_t fed = 0;         // rocks 1..fed are gathered
  std::map<std::int32_t, std::vector<EnvelopeCell>> waiting;  // rocks ended out of order
  std::unique_ptr<std::FILE, SpillClose> spill;  // per rock the record of its cells (appendEnvelopeRecord)
  bool spillFailed = false;                      // the spill could not be made or written
  std::string spillError;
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
