// SPDX-License-Identifier: GPL-3.0-or-later
// Text put into SVG and HTML: the characters that markup gives a meaning
// written as entities.
#pragma once

#include <string>

namespace cragwend {

inline std::string markupEscaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace cragwend
