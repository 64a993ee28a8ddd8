// SPDX-License-Identifier: GPL-3.0-or-later
// Base64; see base64.h.
#include "base/base64.h"

#include <array>
#include <cstdint>

namespace cragwend {

namespace {

// Converts bytes to base64 text and back, three bytes to four characters at a time through a
// 24-bit group; the decoder's lookup table is derived from the encoder's alphabet, so the two
// cannot disagree.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::array<int, 256> decodeTable() {
  std::array<int, 256> t{};
  // -1 marks a byte outside the alphabet, '=' included, since 0 is the value of 'A'.
  t.fill(-1);
  for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = i;
  return t;
}

}  // namespace

std::string base64Encode(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t n = std::min<size_t>(3, bytes.size() - i);
    std::uint32_t v = 0;
    for (size_t k = 0; k < 3; ++k)
      v = (v << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    // n bytes fill n + 1 characters and '=' makes up the rest: the single byte "M" (0x4D) gives
    // indices 19 and 16, so "TQ==".
    for (size_t k = 0; k < 4; ++k) out += k <= n ? kAlphabet[(v >> (18 - 6 * k)) & 63] : '=';
  }
  return out;
}

bool base64Decode(std::string_view text, std::string& bytes) {
  static const std::array<int, 256> table = decodeTable();
  if (text.size() % 4 != 0) return false;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    std::uint32_t v = 0;
    int pad = 0;
    for (size_t k = 0; k < 4; ++k) {
      const char c = text[i + k];
      // Padding counts only as the last one or two characters of the text; any other '=' reaches
      // the table and is refused.
      if (c == '=' && last && k >= 2) {
        ++pad;
        v <<= 6;
        continue;
      }
      const int d = table[static_cast<unsigned char>(c)];
      // The pad test refuses a character after padding, as in "TQ=A".
      if (d < 0 || pad > 0) return false;
      v = (v << 6) | static_cast<std::uint32_t>(d);
    }
    for (int k = 0; k < 3 - pad; ++k) out += static_cast<char>((v >> (16 - 8 * k)) & 0xFF);
  }
  // Assigned only here, so refused text leaves the caller's bytes unchanged.
  bytes = std::move(out);
  return true;
}

}  // namespace cragwend
