// SPDX-License-Identifier: GPL-3.0-or-later
// The core part of every toolbar command: it runs the command's own
// operation and tells the program what to do next: show a message, show a
// window, or run one of the program's own operations (the file dialogs and
// the new project, which re-create windows).
#pragma once

#include <optional>

#include "base/verdict.h"
#include "model/fields.h"
#include "run/toolbar_table.h"

namespace cragwend {

struct Project;

struct CommandOutcome {
  enum class Program { None, NewProject, OpenProject, SaveProject };
  Verdict verdict;               // its message is shown; done: show `window`
  std::optional<Window> window;  // the window the command opens
  Program program = Program::None;
};

CommandOutcome runToolbarCommand(Project& p, ToolbarCommand c);

}  // namespace cragwend
