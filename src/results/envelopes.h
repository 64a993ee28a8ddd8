// SPDX-License-Identifier: GPL-3.0-or-later
// Envelopes along the slope: how the largest and the design (95th
// percentile) values of the total kinetic energy, the absolute velocity and
// the bounce height vary with x.
//
// Bins of 1 m cover the slope's x extent: bin b (1..nb) spans
// [x0 + b - 1, x0 + b), x0 = floor(xslopemin), nb = ceil(xslopemax) - x0
// (at least 1); the last bin also takes x = x0 + nb, so a rock at the right
// end of the slope is counted.
//
// For one bin and one quantity, each rock contributes its largest value
// among its stored steps 0..nsteps whose reference point x lies in the bin;
// a rock with no such step does not contribute. The bin's maximum and 95th
// percentile (statistics.h) are taken over the contributing rocks, so the
// 95th percentile is a design value over rocks, not over time steps. The
// bounce height is the height of the reference point above the slope
// beneath it (bounce_height.h); steps over no part of the slope give none.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/design_tables.h"

namespace cragwend {

class RockResults;
struct SlopeState;


// "Total kinetic energy (kJ)", "Absolute velocity (m/s)", "Bounce height (m)".
const char* envelopeQuantityName(EnvelopeQuantity q);
// ke, vabs, bounce.
const char* envelopeQuantityKey(EnvelopeQuantity q);


// The envelopes of rocks 1..rocks over the slope. Empty without a slope
// (fewer than two points) or for an extent beyond 100 km.
EnvelopeTable computeEnvelopes(const RockResults& results, int rocks, const SlopeState& slope);

// envelopes.csv: from_m,to_m then rocks, max and p95 of ke (kJ), vabs (m/s) and bounce (m),
// the unit in each column name (ke_max_kj); one
// row per bin, values empty where no rock contributes.
std::string envelopesCsv(const EnvelopeTable& table);

}  // namespace cragwend
