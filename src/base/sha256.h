// SPDX-License-Identifier: GPL-3.0-or-later
// SHA-256 (FIPS 180-4) of bytes, for the record of which project file a run
// was made from.
#pragma once

#include <string>
#include <string_view>

namespace cragwend {

// The digest of bytes as 64 lower-case hexadecimal digits.
std::string sha256Hex(std::string_view bytes);

}  // namespace cragwend
