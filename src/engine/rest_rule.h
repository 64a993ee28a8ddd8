// SPDX-License-Identifier: GPL-3.0-or-later
// The rest rules: a rock that keeps touching the slope but no longer goes
// anywhere has stopped.
#pragma once

namespace cragwend {

struct EngineContext;

// For a rock touching or holding the slope at step index `step`: true when
// over the last second of steps, up to and including this one, its centre
// stayed within 1 cm of where it is now and its kinetic energy at every
// step was at or below the rolling cut-off energy; or when over the last
// three seconds its centre stayed within 3 cm, whatever its energy (a
// rock rocking or hopping in place with nothing to drive it on). The
// caller then ends the rock at rest (mode 4).
bool restsInContact(const EngineContext& ctx);

}  // namespace cragwend
