// SPDX-License-Identifier: GPL-3.0-or-later
// The project a run of cragwend-run drops its rocks on: the file opened (or
// a new project), the edits of the command line applied in order, the rock
// count and, when asked, every group confirmed. The merge of shards sets up
// the project of their run the same way, from what their run data recorded.
#pragma once

#include <string>
#include <vector>

#include "options.h"

namespace cragwend {
class OpenProject;
}

namespace cragwend::run {

class LogHost;

// False with the reason when the file cannot be opened or an edit or the
// confirmation fails. projectBytes receives the file's bytes.
bool setUpProject(OpenProject& p, const Options& o, LogHost& host, std::string& projectBytes, std::string& error);

// The edits as run data keeps them ("KIND\tARGUMENT\tLAYER"), and back.
std::vector<std::string> editTexts(const std::vector<Edit>& edits);
bool editsFromTexts(const std::vector<std::string>& texts, std::vector<Edit>& edits);
// An edit as the command line gives it ("--set W.F=T", "--import-profile F
// --layer L"), for run.json.
std::string editOption(const Edit& e);

}  // namespace cragwend::run
