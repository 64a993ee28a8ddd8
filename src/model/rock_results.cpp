// SPDX-License-Identifier: GPL-3.0-or-later
// Per-rock result storage; see rock_results.h.
#include "model/rock_results.h"

#include <algorithm>

namespace cragwend {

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
  scratch = RockTrack{};
  return scratch;
}

const RockTrack& RockResults::track(int k) const {
  static const RockTrack none;
  return holdsTrack(k) ? tracks_[static_cast<size_t>(k - 1)] : none;
}

}  // namespace cragwend
