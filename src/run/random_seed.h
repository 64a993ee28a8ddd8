// SPDX-License-Identifier: GPL-3.0-or-later
// The "Random seed" of the advanced options: empty keeps the generator's own
// sequence (seeded once when the program starts and carried on from run to
// run); a whole number reseeds the generator with it whenever a run starts,
// so every run with that seed repeats the same random draws. The command-line
// runner's --seed sets the same field.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cragwend {

struct Project;

// What the field holds: nothing (blank text), a seed, or an unusable text.
struct SeedReading {
  bool blank = false;
  std::optional<std::uint64_t> seed;  // set when the text is a whole number 0..2^64 - 1
};
SeedReading readSeed(std::string_view text);

inline constexpr const char* kBadSeedMessage =
    "The Random seed must be empty or a whole number from 0 to 18446744073709551615";

// At the start of a run: reseeds p.rng from the field when it holds a seed.
// An unusable text shows kBadSeedMessage and returns false (the run is not
// started), with the reason for logs.
bool applyRandomSeed(Project& p, std::string& reason);

// The seed of the field, if it holds one.
std::optional<std::uint64_t> randomSeed(const Project& p);

}  // namespace cragwend
