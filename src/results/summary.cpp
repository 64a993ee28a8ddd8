// Placeholder until the results work lands.
#include "results/summary.h"

namespace cragwend {

void summariseAnalysisPoints(Project&) {}

}  // namespace cragwend
