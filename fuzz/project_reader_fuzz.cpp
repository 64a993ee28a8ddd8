// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target of the project file reader. Any bytes may be offered: the
// reader must refuse or accept them without a fault, and what it accepts
// must be written and read back unchanged (the writer never refuses what
// the reader took, and a second pass gives the same bytes).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "files/project_reader.h"
#include "files/project_writer.h"
#include "run/open_project.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace cragwend;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  OpenProject first;
  if (!readProjectText(first, input).empty()) return 0;

  std::string written, reason;
  if (!writeProjectText(first, written, reason)) std::abort();
  OpenProject second;
  if (!readProjectText(second, written).empty()) std::abort();
  std::string again;
  if (!writeProjectText(second, again, reason) || again != written) std::abort();
  return 0;
}
