// SPDX-License-Identifier: GPL-3.0-or-later
// Number texts of cragwend-run's output: the shortest decimal that reads
// back as the same single-precision value.
#pragma once

#include <charconv>
#include <cstdlib>
#include <string>

namespace cragwend::run {

inline std::string shortest(float v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// The double nearest that shortest decimal, so that JSON shows 0.7 and not
// 0.699999988079071.
inline double asDecimal(float v) { return std::strtod(shortest(v).c_str(), nullptr); }

}  // namespace cragwend::run
