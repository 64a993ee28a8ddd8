// SPDX-License-Identifier: GPL-3.0-or-later
// Copying the open project; see project_copy.h.
#include "calibration/project_copy.h"

#include "files/project_reader.h"
#include "files/project_writer.h"
#include "model/project.h"
#include "run/open_project.h"

namespace cragwend {

bool copyProject(const Project& from, OpenProject& to, std::string& error) {
  std::string text;
  if (!writeProjectText(from, text, error)) return false;
  error = readProjectText(to, text);
  if (!error.empty()) return false;
  // The texts the file does not keep (the seed, the regions' materials, the
  // rock option), and every other one as typed.
  for (std::uint16_t id = 0; id < kFieldCount; ++id)
    for (int i = 1; i <= fieldInfo(FieldId{id}).count; ++i) to.record.setText(FieldId{id}, i, from.record.text(FieldId{id}, i));
  to.sources = from.sources;
  to.sourcesstatus = from.sourcesstatus;
  to.datastatus = from.datastatus;
  return true;
}

}  // namespace cragwend
