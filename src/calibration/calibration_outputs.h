// SPDX-License-Identifier: GPL-3.0-or-later
// What a calibration writes into its folder:
//   runs.csv          one row per candidate, in the order run
//   ranges.csv        one row per parameter: the best value, the accepted
//                     range, and whether the observations pin it down
//   calibration.json  the observations, the search space, the sizes, the
//                     critical values, the seed, the budget, the program's
//                     version and the best run
//   cdf.svg           per profile, the observed stop positions against the
//                     best candidate's and the band of the accepted ones
//   report.html       the calibration section of a report, with cdf.svg
// docs/calibration.md describes every file and column. The files hold
// nothing of the machine or the moment (no thread count, no time), so one
// calibration gives the same bytes on any number of threads.
#pragma once

#include <string>

#include "calibration/calibration.h"

namespace cragwend {

// The shape column: the candidate shape's label, or "project".
std::string candidateShapeText(const Calibration& c, const Candidate& k);

std::string runsCsv(const Calibration& c, const CalibrationResult& r);
std::string rangesCsv(const Calibration& c, const CalibrationResult& r);
std::string calibrationJson(const Calibration& c, const CalibrationResult& r);
std::string cdfSvg(const Calibration& c, const CalibrationResult& r);
std::string calibrationReportHtml(const Calibration& c, const CalibrationResult& r);

// The ranges table as text for a terminal or a window: aligned columns.
std::string rangesTable(const Calibration& c, const CalibrationResult& r);

// Writes the five files into dir (made when missing), each replaced only
// once complete. False with the reason.
bool writeCalibrationFiles(const std::string& dir, const Calibration& c, const CalibrationResult& r,
                           std::string& error);

}  // namespace cragwend
