// SPDX-License-Identifier: GPL-3.0-or-later
// Gathering a run's envelope cells as its rocks end (model/rock_digest.h),
// and the envelope table made from what was gathered.
//
// The table's 95th percentile of n values interpolates between the values
// at floor(h) and floor(h) + 1 of them in ascending order, h = (n - 1) 0.95
// (statistics.h), so it needs only the largest envelopeKeep(n) of them; that
// count never falls as n grows, so the largest envelopeKeep(N) values of a
// run of N rocks give every bin's percentile with the same bits as all of
// its values would.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/design_tables.h"
#include "model/rock_digest.h"

namespace cragwend {

class RockResults;
struct EnvelopeGather;

// How many of the largest of n values their 95th percentile and maximum need.
std::int64_t envelopeKeep(std::int64_t n);

// Takes rock k's envelope cells from its digest into the results' gather:
// at once when every rock before it is gathered, else when they are.
// Rocks are gathered once; k at or below those gathered is left alone.
void gatherEnvelope(RockResults& results, int k);

// gatherEnvelope for each of rocks, in their order, and the list emptied;
// without wait, only if no other thread holds the gather at that moment
// (the list is then kept for a later call). The threads of a run hand their
// rocks over so and wait for one another only at their end: the gather is
// held briefly, but a thread put to sleep on it loses far longer.
void gatherEnvelopes(RockResults& results, std::vector<int>& rocks, bool wait);

// The envelope table of rocks 1..rocks from the gather, when it holds just
// those rocks' cells against the results' own layout; nothing otherwise.
std::optional<EnvelopeTable> gatheredEnvelopes(const RockResults& results, int rocks);

// Appends the record of a rock's envelope cells as run-data.bin and the
// spill hold it: the count of cells (u32) and the bytes that follow (u32),
// then each cell as varints (LEB128, low bits first): its bin less the bin
// of the cell before (0 before the first), zigzagged, and the bits of ke,
// vabs, bounce and y (f32) each exclusive-or those of the cell before (0
// before the first). A rock's cells follow its path, bin after bin, and
// their values change little from one to the next: a cell takes some 12
// bytes instead of 20, and every bit of every value is kept.
void appendEnvelopeRecord(std::string& out, const std::vector<EnvelopeCell>& cells);

// The most bytes one cell can take in a record.
inline constexpr std::uint32_t kMostCellBytes = 25;

// The cells of a record's bytes (after its two counts); false when the
// bytes do not hold exactly count cells.
bool decodeEnvelopeCells(std::string_view bytes, std::uint32_t count, std::vector<EnvelopeCell>& cells);

// Reads the spill of a gather record by record, in rock order.
class EnvelopeSpillReader {
 public:
  explicit EnvelopeSpillReader(const EnvelopeGather& gather);
  // The next rock's record (appendEnvelopeRecord), appended to out; false
  // when the spill ends or fails.
  bool next(std::string& out);

 private:
  bool fill(size_t n);
  int fd_ = -1;
  std::uint64_t offset_ = 0;
  std::string buffer_;
  size_t at_ = 0;
};

}  // namespace cragwend
