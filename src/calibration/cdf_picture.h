// SPDX-License-Identifier: GPL-3.0-or-later
// cdf.svg: for each profile, the distribution of the observed stop
// positions (the fraction of blocks stopped at or before x) against the
// best candidate's and the band that the accepted candidates' distributions
// fill. One panel a profile, one above the other.
#pragma once

#include <string>
#include <vector>

#include "calibration/calibration.h"

namespace cragwend {

struct CdfPanel {
  std::string title;
  std::vector<double> observed, heldOut, best;  // sorted, m
  CdfBand band;                                 // over x; empty when none was accepted
};

std::string cdfPicture(const std::vector<CdfPanel>& panels);

}  // namespace cragwend
