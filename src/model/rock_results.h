// SPDX-License-Identifier: GPL-3.0-or-later
// Per-rock results of the last run: every rock's stored steps 0..nsteps(k),
// its end mode and its final outline. Each rock keeps only the steps it
// really has; entries after nsteps(k) read 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/bounded_array.h"
#include "model/rock_digest.h"

namespace cragwend {

struct RockTrack {
  std::vector<float> x, y, vx, vy, w, vabs, ke;  // index = step, 0..nsteps
};

class RockResults {
 public:
  // Re-creates the results of a run of nit rocks with npoints polygon entries,
  // zero-filled, holding the full tracks of rocks 1..heldTracks only (all
  // when negative): a study of a million rocks keeps a thousand paths.
  void reset(int nit, int npoints, int heldTracks = -1);
  int rocks() const { return rocks_; }
  // Whether rock k's track has a place (it may still be empty).
  bool holdsTrack(int k) const { return k >= 1 && static_cast<size_t>(k) <= tracks_.size(); }
  int points() const { return npoints_; }

  BoundedArray<std::int16_t> nsteps;   // 1..nit
  BoundedArray<std::int16_t> endmode;  // 1..nit
  BoundedArray<std::int16_t> endreason;  // 1..nit, the rock's AbandonReason (0 unless end mode 5)

  // Rock k's track; a rock whose track has no place reads an empty one, and
  // writing gets a scratch track of the thread, emptied on every call, that
  // nothing reads back.
  RockTrack& track(int k);
  const RockTrack& track(int k) const;

  // What the tables need of rock k, made when it ended against layout
  // (rock_digest.h); not made for rocks stored otherwise.
  RockDigest& digest(int k) { return digests_[static_cast<size_t>(k - 1)]; }
  const RockDigest& digest(int k) const { return digests_[static_cast<size_t>(k - 1)]; }
  DigestLayout layout;
  // The run's envelope cells gathered in rock order (rock_digest.h).
  EnvelopeGather& envelopeGather() { return gather_; }
  const EnvelopeGather& envelopeGather() const { return gather_; }
  // Where a run spills its envelope cells for run-data.bin (an unnamed file
  // in this folder); empty: they are dropped once gathered. Kept by reset().
  std::string envelopeSpillFolder;

  // The result arrays as the model names them, (step s, rock k); 0 outside
  // the stored steps.
  float xhist(int s, int k) const { return get(&RockTrack::x, s, k); }
  float yhist(int s, int k) const { return get(&RockTrack::y, s, k); }
  float vxhist(int s, int k) const { return get(&RockTrack::vx, s, k); }
  float vyhist(int s, int k) const { return get(&RockTrack::vy, s, k); }
  float whist(int s, int k) const { return get(&RockTrack::w, s, k); }
  float vabshist(int s, int k) const { return get(&RockTrack::vabs, s, k); }
  float kehist(int s, int k) const { return get(&RockTrack::ke, s, k); }

  // Final outline, (entry j 1..npoints, rock k 1..nit).
  float& xrockfinal(int j, int k) { return xfinal_[finalIndex(j, k)]; }
  float& yrockfinal(int j, int k) { return yfinal_[finalIndex(j, k)]; }
  // Read access is safe for any j, k: 0 outside the stored entries (the rock
  // body may have changed since the run).
  float xrockfinal(int j, int k) const { return hasFinal(j, k) ? xfinal_[finalIndex(j, k)] : 0.0f; }
  float yrockfinal(int j, int k) const { return hasFinal(j, k) ? yfinal_[finalIndex(j, k)] : 0.0f; }
  bool hasFinal(int j, int k) const { return j >= 1 && j <= npoints_ && k >= 1 && k <= rocks(); }

 private:
  float get(std::vector<float> RockTrack::*member, int s, int k) const {
    if (!holdsTrack(k) || s < 0) return 0.0f;
    const auto& v = tracks_[static_cast<size_t>(k - 1)].*member;
    return static_cast<size_t>(s) < v.size() ? v[static_cast<size_t>(s)] : 0.0f;
  }
  size_t finalIndex(int j, int k) const {
    return static_cast<size_t>(k - 1) * static_cast<size_t>(npoints_) + static_cast<size_t>(j - 1);
  }

  int npoints_ = 0;
  int rocks_ = 0;
  std::vector<RockTrack> tracks_;  // rocks 1..tracks_.size()
  std::vector<RockDigest> digests_;
  EnvelopeGather gather_;
  std::vector<float> xfinal_, yfinal_;
};

}  // namespace cragwend
