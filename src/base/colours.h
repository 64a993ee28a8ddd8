// SPDX-License-Identifier: GPL-3.0-or-later
// The named colours of the plot surfaces, by their red, green and blue
// components.
#pragma once

#include <cstdint>

namespace cragwend {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend constexpr bool operator==(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
};

namespace colour {
inline constexpr Rgb black{0, 0, 0};
inline constexpr Rgb blue{0, 0, 128};
inline constexpr Rgb green{0, 128, 0};
inline constexpr Rgb red{128, 0, 0};
inline constexpr Rgb magenta{128, 0, 128};
inline constexpr Rgb brightGreen{0, 255, 0};
inline constexpr Rgb midBlue{0, 0, 192};
inline constexpr Rgb brightBlue{0, 0, 255};
inline constexpr Rgb teal{0, 128, 128};
inline constexpr Rgb lightGrey{224, 224, 224};
inline constexpr Rgb silver{192, 192, 192};
inline constexpr Rgb white{255, 255, 255};
inline constexpr Rgb grey{128, 128, 128};
inline constexpr Rgb brightRed{255, 0, 0};
inline constexpr Rgb midGreen{0, 192, 0};
inline constexpr Rgb midMagenta{192, 0, 192};
inline constexpr Rgb lightYellow{255, 255, 192};
}  // namespace colour

}  // namespace cragwend
