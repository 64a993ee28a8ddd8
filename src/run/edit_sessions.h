// SPDX-License-Identifier: GPL-3.0-or-later
// An editor opened from the toolbar lowers its own completeness flag and
// those of the groups that depend on it ("Slope Details" lowers five). When
// the engineer then leaves it without changing anything, nothing can have
// become stale: Cancel puts every flag back as it was, and OK the flags of
// the other groups. When something did change, the flags stay lowered and
// the status line says which groups wait to be confirmed again, and why.
#pragma once

#include <string>

#include "model/fields.h"
#include "model/input_groups.h"

namespace cragwend {

struct Project;

// Called before an editor's toolbar command lowers the flags; an editor
// already open keeps the session it was opened with.
void beginEditSession(Project& p, Window w);
// Whether the editor's texts differ from what they were when it opened.
bool editSessionChanged(const Project& p, Window w);
// OK that confirmed the editor (confirmed true) or Cancel: ends the
// session and returns what the status line is to say ("" for nothing).
std::string endEditSession(Project& p, Window w, bool confirmed);
// A new or opened project: no editor is open.
void endEveryEditSession(Project& p);

}  // namespace cragwend
