// SPDX-License-Identifier: GPL-3.0-or-later
// The project as the program, the runner and the tests open it: its data
// with the core's change handling wired to the record, so that a text set by
// typing, by the file reader or by a command raises the same consequences.
#pragma once

#include "model/project.h"

namespace cragwend {

class OpenProject : public Project {
 public:
  explicit OpenProject(Host* host = nullptr);
  ~OpenProject() override;

 private:
  int listener_ = 0;
};

// The core's handling of a change of field f at index (previews, presets,
// grid spacing).
void onFieldChanged(Project& p, FieldId f, int index);

}  // namespace cragwend
