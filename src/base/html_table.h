// SPDX-License-Identifier: GPL-3.0-or-later
// An HTML table of a header row and rows of texts, every cell escaped: the
// reports of a run and of a calibration write their tables with it.
#pragma once

#include <string>
#include <vector>

#include "base/markup.h"

namespace cragwend {

// cls is the table's class; an empty head writes no header row.
inline std::string htmlTable(const std::vector<std::string>& head, const std::vector<std::vector<std::string>>& rows,
                             const char* cls = "") {
  std::string out = std::string("<table class=\"") + cls + "\">";
  if (!head.empty()) {
    out += "<thead><tr>";
    for (const std::string& h : head) out += "<th>" + markupEscaped(h) + "</th>";
    out += "</tr></thead>";
  }
  out += "<tbody>\n";
  for (const auto& row : rows) {
    out += "<tr>";
    for (const std::string& cell : row) out += "<td>" + markupEscaped(cell) + "</td>";
    out += "</tr>\n";
  }
  return out + "</tbody></table>\n";
}

}  // namespace cragwend
