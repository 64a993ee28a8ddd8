// SPDX-License-Identifier: GPL-3.0-or-later
// The edits of cragwend-run: fields set by name as typing or clicking sets
// them, a rock drawn in the rock shape editor, and every editor's OK.
#pragma once

#include <string>
#include <vector>

#include "base/host.h"

namespace cragwend {
struct Project;
}

namespace cragwend::run {

// --set WINDOW.FIELD=TEXT. False with the reason for an unknown field or
// index, or a value a click cannot give.
bool setField(Project& p, const std::string& assignment, std::string& error);

// After the edits: every confirmed input group that a --set edit touched
// (and the groups that lean on it: the slope's regions and the start
// position above it, the start position of a changed rock) must still pass
// its editor's OK, checked on a copy so that nothing of p changes; a number
// field of the advanced options or the run window must be wholly a number.
// False with the editor's message, prefixed with the edit it names.
struct Edit;
bool checkEditedGroups(const Project& p, const std::vector<Edit>& edits, std::string& error);

// --rock-polygon "x1,y1 x2,y2 ...": "User Defined" chosen (a new drawing),
// one left click per vertex, then "Close loop". False with the editor's
// refusal; notes the editor shows on the way go to notes.
bool drawRockPolygon(Project& p, const std::string& vertices, std::vector<Message>& notes, std::string& error);

// --confirm: OK of every editor in the order slope, restitution, rolling and
// friction, rock shape (the option of rocktype chosen first), start
// position, analysis points, nets. False with the first refusal.
bool confirmAll(Project& p, std::string& error);

}  // namespace cragwend::run
