// SPDX-License-Identifier: GPL-3.0-or-later
// Random seed field; see random_seed.h.
#include "run/random_seed.h"

#include <charconv>

#include "base/number_text.h"
#include "model/project.h"

namespace cragwend {

SeedReading readSeed(std::string_view text) {
  SeedReading r;
  const std::string_view t = trimBlanks(text);
  if (t.empty()) {
    r.blank = true;
    return r;
  }
  std::uint64_t value = 0;
  const auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  // The parse must also end at the last character: "12x" stops early, "-1" has no unsigned reading
  // and 18446744073709551616 is out of range. Each leaves seed unset with blank false, which tells
  // an unusable text from an empty one.
  if (ec == std::errc() && ptr == t.data() + t.size()) r.seed = value;
  return r;
}

std::optional<std::uint64_t> randomSeed(const Project& p) {
  return readSeed(p.record.text(field::frmadvanced::txtseed)).seed;
}

bool applyRandomSeed(Project& p, std::string& reason) {
  const SeedReading r = readSeed(p.record.text(field::frmadvanced::txtseed));
  if (r.blank) return true;
  if (!r.seed) {
    p.host().message(kBadSeedMessage);
    reason = "the random seed is not a whole number";
    return false;
  }
  // Reached only with a valid seed; a blank field returned above, leaving the generator's sequence
  // to carry on.
  p.rng.reseed(*r.seed);
  return true;
}

}  // namespace cragwend
