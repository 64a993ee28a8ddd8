// SPDX-License-Identifier: GPL-3.0-or-later
// Number texts of cragwend-run's output: the shortest decimal that reads
// back as the same single-precision value.
#pragma once

#include <charconv>
#include <string>

namespace cragwend::run {

inline std::string shortest(float v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// The double nearest that shortest decimal, so that JSON shows 0.7 and not
// 0.699999988079071. Read without the C library's locale (strtod would take
// 4.712388 for 4 where the decimal separator is a comma).
inline double asDecimal(float v) {
  const std::string text = shortest(v);
  double d = 0;
  std::from_chars(text.data(), text.data() + text.size(), d);
  return d;
}

}  // namespace cragwend::run
