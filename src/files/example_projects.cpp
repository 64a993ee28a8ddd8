// SPDX-License-Identifier: GPL-3.0-or-later
// Example projects; see example_projects.h.
#include "files/example_projects.h"

namespace cragwend {

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. Each file name must match a file in the examples folder.
const std::vector<ExampleProject>& exampleProjects() {
  static const std::vector<ExampleProject> examples{
      {"nets-and-analysis.rox", "A long slope with two catch nets and three analysis points"},
      {"disc.rox", "The default slope with a disc of radius 0.5 m"},
      {"square.rox", "The default slope with a square rock"},
      {"octagon.rox", "The default slope with an octagon"},
      {"drawn-rock.rox", "The default slope with a rock drawn with the mouse"},
  };
  return examples;
}

}  // namespace cragwend
