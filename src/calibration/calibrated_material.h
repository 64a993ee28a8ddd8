// SPDX-License-Identifier: GPL-3.0-or-later
// A calibration's best candidate kept as a material of the user's library,
// with its provenance, so the next profile of the same slope can start from
// it.
#pragma once

#include <string>

#include "calibration/calibration.h"
#include "materials/material.h"

namespace cragwend {

// The material name: the coefficients the first region the parameters vary
// had before the calibration, with the best candidate's values in place of
// the varied ones and the accepted range of each beside it; the source
// names the profiles, the observed blocks and the fit, the note which
// parameters the observations identify. Refused (with the reason) when no
// candidate was accepted, or when the parameters do not all vary one
// surface (one material, or the same regions).
bool calibratedMaterial(const Calibration& c, const CalibrationResult& r, const std::string& name,
                        const std::string& date, Material& out, std::string& error);

// Adds the calibrated material to the user's library at path (the
// built-in library's names are taken too); the file is written only whole.
bool saveCalibratedMaterial(const Material& m, const std::string& path, const MaterialLibraries& libs,
                            std::string& error);

// Today's date, YYYY-MM-DD (UTC).
std::string todayText();

}  // namespace cragwend
