// Summarise analysis points: the extremes of the five quantities where the
// trajectories of the last run pass each analysis point, and the samples
// the histograms read.
#pragma once

namespace cragwend {

struct Project;

void summariseAnalysisPoints(Project& p);

}  // namespace cragwend
