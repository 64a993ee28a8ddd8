// SPDX-License-Identifier: GPL-3.0-or-later
// --inspect: the run state gathered from the project, as one JSON object
// keyed by the model's names.
#pragma once

#include <string>

namespace cragwend {
struct Project;
}

namespace cragwend::run {

// Gathers the inputs, reads the run settings and computes the slope
// geometry, as the start of a run does, and returns the JSON text. False
// with the reason when NIT or Max Array Size does not fit its variable.
bool inspectJson(Project& p, std::string& json, std::string& error);

}  // namespace cragwend::run
