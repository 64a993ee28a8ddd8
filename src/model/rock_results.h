// SPDX-License-Identifier: GPL-3.0-or-later
// Per-rock results of the last run: every rock's stored steps 0..nsteps(k),
// its end mode and its final outline. Each rock keeps only the steps it
// really has; entries after nsteps(k) read 0.
//
// A track stores five floats a step (x, y, vx, vy, w) in one block; vabs and
// ke are derived from them and the rock's own mass and moment of inertia
// when read, with the bits the run stored before they were derived:
//   vabs = single(sqrt(double(vy)^2 + double(vx)^2))
//   ke   = single((0.5 M vabs^2 + 0.5 I w^2) / 1000)   kJ
// The block is shared with the pictures that draw the track's path
// (PlotSurface::polyline with SharedPoints), so a picture keeps the steps
// alive after the results are reset; a block is written only while no
// picture shares it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/bounded_array.h"
#include "base/plot_surface.h"
#include "model/rock_digest.h"

namespace cragwend {

// Where the steps of a track are written, index = step.
struct StepColumns {
  float *x, *y, *vx, *vy, *w;
};

class RockTrack {
 public:
  // Stored steps (nsteps + 1); 0 for a track not kept.
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  std::span<const float> x() const { return column(0); }
  std::span<const float> y() const { return column(1); }
  std::span<const float> vx() const { return column(2); }
  std::span<const float> vy() const { return column(3); }
  std::span<const float> w() const { return column(4); }
  // Absolute velocity (m/s) and kinetic energy (kJ) at step s < size().
  float vabs(size_t s) const;
  float ke(size_t s) const { return keWith(s, vabs(s)); }
  // ke(s) for a reader that has vabs(s) at hand already.
  float keWith(size_t s, float vabs) const;
  float rockmass() const { return rockmass_; }        // kg
  float rockinertia() const { return rockinertia_; }  // kg m^2

  // Sizes the track to count steps of a rock of mass rockmass and moment of
  // inertia rockinertia and returns the columns to write them into; their
  // old values are left, not cleared. The block is reused when it is large
  // enough and no picture shares it, else a new one is made.
  StepColumns resize(size_t count, float rockmass, float rockinertia);

  // Steps from..size() - 1 of the path (x, y) for a picture, which keeps the
  // block alive for as long as it draws them.
  SharedPoints path(size_t from) const;

 private:
  std::span<const float> column(size_t c) const {
    return block_ ? std::span<const float>(block_.get() + c * capacity_, size_) : std::span<const float>();
  }

  std::shared_ptr<float[]> block_;  // five columns of capacity_ floats
  size_t size_ = 0, capacity_ = 0;
  float rockmass_ = 0, rockinertia_ = 0;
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
  template <typename Read>
  float get(Read read, int s, int k) const {
    if (!holdsTrack(k) || s < 0) return 0.0f;
    const RockTrack& t = tracks_[static_cast<size_t>(k - 1)];
    return static_cast<size_t>(s) < t.size() ? valueAt(t, read, static_cast<size_t>(s)) : 0.0f;
  }
  static float valueAt(const RockTrack& t, std::span<const float> (RockTrack::*column)() const, size_t s) {
    return (t.*column)()[s];
  }
  static float valueAt(const RockTrack& t, float (RockTrack::*derived)(size_t) const, size_t s) {
    return (t.*derived)(s);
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
