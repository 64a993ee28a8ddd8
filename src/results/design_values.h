// Design values at the analysis points: for every quantity of the passages
// of the last run, the mean, the standard deviation and the 50th, 90th, 95th
// and 98th percentiles (statistics.h gives the definitions), beside the
// extremes of the summary.
//
// The passages are those of the summary (summary.h): every stored step pair
// (s, s+1), s = 1 .. nsteps - 1, that passes the point's line, taking the
// values stored at step s. Besides the summary's five quantities each
// passage has a bounce height: the height of the rock's reference point
// above the slope directly beneath it at step s (bounce_height.h). A passage
// over no part of the slope (an analysis point beyond the profile's x range)
// has no bounce height, so that quantity may count fewer samples.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/design_tables.h"
#include "results/statistics.h"

namespace cragwend {

class RockResults;
struct SlopeState;


// "Horizontal velocity (m/s)" ... "Bounce height (m)".
const char* designQuantityName(DesignQuantity q);
// Column key: vx, vy, w, vabs, ke, bounce.
const char* designQuantityKey(DesignQuantity q);


// The design values of rocks 1..rocks at each analysis point x (xpoints[i]
// is point i + 1), the slope being the one the rocks ran on.
std::vector<PointDesignValues> computeDesignValues(const RockResults& results, int rocks, const SlopeState& slope,
                                                   const std::vector<float>& xpoints);

// The text of a design value in the windows and the files: the general
// number text of the value rounded to single precision, as the model stores
// its results ("12.5", "-0.25", "1E-05").
std::string designNumberText(double value);

// design.csv: point,x,quantity,count,mean,std,p50,p90,p95,p98,min,max; one
// row per point and quantity, the statistics in general number text and
// empty where the quantity has no sample.
std::string designCsv(const std::vector<PointDesignValues>& points);

}  // namespace cragwend
