// SPDX-License-Identifier: GPL-3.0-or-later
// Save project and open project: the project file written to and read from
// a named file. The program asks for the name with its file dialogs and
// shows the verdict through its host.
#pragma once

#include <cstddef>
#include <string>

#include "base/verdict.h"

namespace cragwend {

struct Project;

// A project file is a few tens of kilobytes; anything much larger is not one.
inline constexpr std::size_t kMaxProjectFileBytes = 1 << 20;

// Writes p to path. The old file is replaced only once the new one is
// complete, so a failed save leaves it as it was. Refused with "The file
// could not be saved: " followed by the name and the reason.
Verdict saveProject(const Project& p, const std::string& path);

// Reads the project at path into p, all or nothing: a file that is missing,
// cut off or holds a faulty item changes nothing and is refused with "The
// file could not be opened: " followed by the name and what is wrong. Done
// with the message "File Opened" (information icon). The busy pointer is
// shown while the file is read.
Verdict openProject(Project& p, const std::string& path);

// The bytes a project was opened from: the project file's and, when one lay
// beside it, its companion file's.
struct ProjectBytes {
  std::string project;
  bool hasCompanion = false;
  std::string companion;
};

// openProject, keeping the bytes read in bytes.
Verdict openProject(Project& p, const std::string& path, ProjectBytes& bytes);

// Opens a project from bytes kept earlier (a run's record), as openProject
// opens the files that held them; name stands for the file in the messages.
Verdict openProjectBytes(Project& p, const std::string& name, const ProjectBytes& bytes);

}  // namespace cragwend
