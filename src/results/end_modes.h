// Why each rock of the last run stopped: at rest on the slope, caught by a
// net (by which), or abandoned at the step limit; the line the run window
// and the runner show after a run, and the advice when many rocks ran out
// of steps.
#pragma once

#include <string>
#include <vector>

#include "model/design_tables.h"
#include "model/net_events.h"

namespace cragwend {

class RockResults;
struct RunOutcome;


// Counts rocks 1..rocks of the results: a rock whose end mode is neither 4
// nor 5 was not dropped (a run stopped before it) and is not counted. A rock
// that ends in mode 4 with a catch among the events counts for that net.
EndModeCounts countEndModes(const RockResults& results, int rocks, int nnets, const std::vector<NetEvent>& events);

// "3 stopped on the slope, 1 caught by net 1, 0 caught by net 2, 1 abandoned
// at the step limit".
std::string endModeText(const EndModeCounts& c);

// More than a tenth of the rocks abandoned: "4 of 20 rocks were abandoned at
// the step limit (more than one in ten): raise "Max Array Size" in Options >
// Advanced so that they can come to rest." Empty otherwise.
std::string abandonAdvice(const EndModeCounts& c);

// The run window's status line after a run: what the run did and why each
// rock stopped, with the advice when it applies. Empty when the run did not
// start for missing data (the missing-data window says why).
std::string runStatusText(const RunOutcome& outcome, const EndModeCounts& c, int nit);

}  // namespace cragwend
