// SPDX-License-Identifier: GPL-3.0-or-later
// How each rock of the last run ended: at rest on the slope, caught by a net
// (by which), abandoned (its steps ran out, its 16-bit step index ran out,
// or a numerical fault), or off the profile; the line the run window and the
// runner show after a run, and advice that fits the cause.
#pragma once

#include <string>
#include <vector>

#include "model/design_tables.h"
#include "model/net_events.h"

namespace cragwend {

class RockResults;
struct RunOutcome;
struct SlopeState;


// The end of rock k: a rock in end mode 4 caught by a net (caughtBy > 0) is
// Caught, otherwise Stopped; a rock in end mode 5 whose last stored position
// lies outside the slope's x range (when a slope is given) LeftProfile,
// otherwise by the reason the engine recorded. Left-profile rocks count
// among the abandoned.
RockEnd rockEnd(const RockResults& results, int k, int caughtBy, const SlopeState* slope);

// rocks.csv's word: stopped, caught, time_out, step_index_ran_out,
// numerical_fault, left_profile.
const char* rockEndKey(RockEnd e);
// "stopped on the slope", "caught by a net", "abandoned: time out",
// "abandoned: the step index ran out", "abandoned: a numerical fault",
// "left the profile".
const char* rockEndText(RockEnd e);

// The net that caught each rock (index rock, 0 for none), rocks 0..rocks.
std::vector<int> caughtByNet(const std::vector<NetEvent>& events, int rocks);

// Counts rocks 1..rocks of the results: a rock whose end mode is neither 4
// nor 5 was not dropped (a run stopped before it) and is not counted. A rock
// that ends in mode 4 with a catch among the events counts for that net.
EndModeCounts countEndModes(const RockResults& results, int rocks, int nnets, const std::vector<NetEvent>& events,
                            const SlopeState* slope = nullptr);

// "3 stopped on the slope, 1 caught by net 1, 0 caught by net 2, 1 abandoned:
// time out, 1 left the profile"; each kind of abandonment only when some
// rock ended so ("0 abandoned" when none did).
std::string endModeText(const EndModeCounts& c);

// Advice for the ends that call for a change of the inputs, empty when none
// does: more than a tenth of the rocks out of steps (raise "Max Array
// Size"), any whose step index ran out (a larger time increment), any
// abandoned for a numerical fault (check the inputs), any that left the
// profile (extend the slope).
std::string abandonAdvice(const EndModeCounts& c);

// The run window's status line after a run: what the run did and why each
// rock stopped, with the advice when it applies. Empty when the run did not
// start for missing data (the missing-data window says why).
std::string runStatusText(const RunOutcome& outcome, const EndModeCounts& c, int nit);

}  // namespace cragwend
