// SPDX-License-Identifier: GPL-3.0-or-later
// Per-rock result storage; see rock_results.h.
#include "model/rock_results.h"

namespace cragwend {

void RockResults::reset(int nit, int npoints) {
  if (nit < 0) nit = 0;
  if (npoints < 0) npoints = 0;
  npoints_ = npoints;
  nsteps.redim(1, nit);
  endmode.redim(1, nit);
  endreason.redim(1, nit);
  tracks_.assign(static_cast<size_t>(nit), RockTrack{});
  digests_.assign(static_cast<size_t>(nit), RockDigest{});
  layout = DigestLayout{};
  gather_ = EnvelopeGather{};
  xfinal_.assign(static_cast<size_t>(nit) * static_cast<size_t>(npoints), 0.0f);
  yfinal_.assign(static_cast<size_t>(nit) * static_cast<size_t>(npoints), 0.0f);
}

}  // namespace cragwend
