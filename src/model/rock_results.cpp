// SPDX-License-Identifier: GPL-3.0-or-later
// Per-rock result storage; see rock_results.h.
#include "model/rock_results.h"

#include <algorithm>
#include <cmath>

#include "base/number_text.h"

namespace cragwend {

// Sizes, fills and hands out the per-rock stores of a run. After reset has laid them out, track
// gives a rock's RockTrack, and its resize returns the columns to write into. Columns lie
// capacity_ floats apart, not size_, so a reused block stays addressable when it holds fewer
// steps. Speed and energy are computed from those columns on each read.
float RockTrack::vabs(size_t s) const {
  const float* b = block_.get();
  const float vx = b[2 * capacity_ + s], vy = b[3 * capacity_ + s];
  return roundToSingle(std::sqrt(static_cast<double>(vy) * vy + static_cast<double>(vx) * vx));
}

float RockTrack::keWith(size_t s, float v) const {
  const float spin = w()[s];
  return roundToSingle((0.5 * rockmass_ * v * v + 0.5 * rockinertia_ * spin * spin) / 1000.0);
}

StepColumns RockTrack::resize(size_t count, float rockmass, float rockinertia) {
  // use_count is exact here: a track is written by the one thread that owns
  // it, and the pictures take their share only after the run.
  if (!block_ || count > capacity_ || block_.use_count() > 1) {
    // Letting go first means an unshared block is freed before the new one is allocated; a shared
    // one lives on in its pictures.
    block_.reset();
    capacity_ = count;
    if (count > 0) block_ = std::make_shared_for_overwrite<float[]>(5 * count);
  }
  size_ = count;
  rockmass_ = rockmass;
  rockinertia_ = rockinertia;
  float* b = block_.get();
  if (!b) return {};
  return {b, b + capacity_, b + 2 * capacity_, b + 3 * capacity_, b + 4 * capacity_};
}

SharedPoints RockTrack::path(size_t from) const {
  if (from >= size_) return {};
  // Both pointers reach the same step: with capacity_ 100 and from 3, x starts at float 3 and y at
  // float 103.
  return {block_, block_.get() + from, block_.get() + capacity_ + from, 1};
}

void RockResults::reset(int nit, int npoints, int heldTracks) {
  if (nit < 0) nit = 0;
  if (npoints < 0) npoints = 0;
  npoints_ = npoints;
  rocks_ = nit;
  nsteps.redim(1, nit);
  endmode.redim(1, nit);
  endreason.redim(1, nit);
  tracks_.assign(static_cast<size_t>(heldTracks < 0 ? nit : std::min(nit, heldTracks)), RockTrack{});
  digests_.assign(static_cast<size_t>(nit), RockDigest{});
  layout = DigestLayout{};
  gather_ = EnvelopeGather{};
  xfinal_.assign(static_cast<size_t>(nit) * static_cast<size_t>(npoints), 0.0f);
  yfinal_.assign(static_cast<size_t>(nit) * static_cast<size_t>(npoints), 0.0f);
}

RockTrack& RockResults::track(int k) {
  if (holdsTrack(k)) return tracks_[static_cast<size_t>(k - 1)];
  thread_local RockTrack scratch;
  // A reference kept from an earlier call on this thread is emptied here too.
  scratch = RockTrack{};
  return scratch;
}

const RockTrack& RockResults::track(int k) const {
  static const RockTrack none;
  return holdsTrack(k) ? tracks_[static_cast<size_t>(k - 1)] : none;
}

}  // namespace cragwend
