// SPDX-License-Identifier: GPL-3.0-or-later
// Base64 (RFC 4648, with padding), for files kept inside a JSON record.
#pragma once

#include <string>
#include <string_view>

namespace cragwend {

std::string base64Encode(std::string_view bytes);

// False for text that is not base64 (a character outside the alphabet, a
// length or padding that cannot be).
bool base64Decode(std::string_view text, std::string& bytes);

}  // namespace cragwend
