// SPDX-License-Identifier: GPL-3.0-or-later
// The lines of a text file that hold something: each with its number (from
// 1), its line end (LF or CRLF) and surrounding blanks removed; blank lines
// and comment lines (starting with '#') are passed over.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "base/number_text.h"

namespace cragwend {

// Calls each(lineNo, line) for every such line, in order.
template <class Each>
void forEachContentLine(std::string_view text, Each&& each) {
  int lineNo = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t end = std::min(text.find('\n', pos), text.size());
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = trimBlanks(line);
    if (line.empty() || line.front() == '#') continue;
    each(lineNo, line);
  }
}

}  // namespace cragwend
