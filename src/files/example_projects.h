// SPDX-License-Identifier: GPL-3.0-or-later
// The example projects that come with the program (examples/), as the start
// panel offers them: the file's name and a line on what it shows.
#pragma once

#include <vector>

namespace cragwend {

struct ExampleProject {
  const char* file;         // in the examples folder
  const char* description;  // one line for the engineer
};

const std::vector<ExampleProject>& exampleProjects();

}  // namespace cragwend
