// The "Sources and rocks" editor's core: the checks its OK makes before the
// sources and rock populations of a project are confirmed.
#pragma once

#include "base/verdict.h"

namespace cragwend {

struct Project;
struct SlopeState;
struct SourcesAndRocks;

// Why the sources and rocks cannot be used on this slope, as the message
// the user sees; an ok verdict when they can (also when there are none).
Verdict checkSourcesAndRocks(const SourcesAndRocks& sr, const SlopeState& slope);

// OK: checks against the confirmed slope and confirms (the eighth
// completeness flag, p.sourcesstatus).
Verdict okSources(Project& p);

}  // namespace cragwend
