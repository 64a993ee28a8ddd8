// SPDX-License-Identifier: GPL-3.0-or-later
// Making the per-rock digests (model/rock_digest.h) and reading them.
//
// A run sets its results' layout before the first rock and digests each
// rock as it is stored, on the thread that dropped it. The tables read the
// digests through a DigestView, which hands out the stored digest when the
// layout is the one the table asks for and otherwise makes one from the
// rock's track, so a table never depends on when the digests were made.
#pragma once

#include <optional>
#include <vector>

#include "model/rock_digest.h"

namespace cragwend {

class RockResults;
struct RockTrack;
struct SlopeState;
struct AnalysisAndNets;

// Analysis points 1..hi of targets' xanalysis, and its active nets.
std::vector<float> analysisXs(const AnalysisAndNets& targets);
std::vector<NetLine> netLines(const AnalysisAndNets& targets);

// The layout for these points, slope (none: no heights, no envelopes) and nets.
DigestLayout makeDigestLayout(const std::vector<float>& xpoints, const SlopeState* slope,
                              const std::vector<NetLine>& nets);

// The height of (x, y) above the layout's slope, as heightAboveSlope gives
// it for the same slope (bounce_height.h).
std::optional<float> heightAbove(const DigestLayout& layout, float x, float y);

// The digest of a track of nsteps stored steps against layout.
void digestTrack(const RockTrack& track, int nsteps, const DigestLayout& layout, RockDigest& out);
// Rock k of results against results' own layout, into its digest.
void digestRock(RockResults& results, int k);

// Rock k's reference point at its last stored step (0 when it has none).
float finalX(const RockResults& results, int k);
float finalY(const RockResults& results, int k);

// The digests a table needs: the parts given (non-null) must be those of
// the stored layout, else digests are made from the tracks against them.
class DigestView {
 public:
  DigestView(const RockResults& results, const std::vector<float>* xpoints, const SlopeState* slope,
             const std::vector<NetLine>* nets);
  const RockDigest& of(int k);
  // The same with its envelope cells: a stored digest whose cells went to
  // the run's gather is made again from the rock's track.
  const RockDigest& withEnvelope(int k);
  const DigestLayout& layout() const { return stored_ ? *storedLayout_ : want_; }
  // The stored digests are of the layout asked for.
  bool stored() const { return stored_; }

 private:
  const RockResults& results_;
  const DigestLayout* storedLayout_ = nullptr;
  bool stored_ = false;
  DigestLayout want_;
  RockDigest scratch_;
};

}  // namespace cragwend
