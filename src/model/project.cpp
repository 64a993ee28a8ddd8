// SPDX-License-Identifier: GPL-3.0-or-later
// The open project and its creation state.
#include "model/project.h"

namespace cragwend {

Project::Project(Host* host) : host_(host) {
  // Creation of the rock shape window sets nrockpoints to 1.
  run.rock.nrockpoints = 1;
}

}  // namespace cragwend
