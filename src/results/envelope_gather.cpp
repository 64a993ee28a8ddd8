// SPDX-License-Identifier: GPL-3.0-or-later
// Gathering envelope cells; see envelope_gather.h.
#include "results/envelope_gather.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <new>

#include "model/rock_results.h"

#include <fcntl.h>
#include <unistd.h>

namespace cragwend {

namespace {

// An unnamed file in dir, gone when closed: a run that fails or is killed
// leaves nothing behind. Where the file system cannot make one unnamed, a
// named one is made and its name removed at once.
std::FILE* openSpill(const std::string& dir, std::string& error) {
  int fd = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd < 0) {
    // mkostemp writes the final name over the X's, so it needs a string it can change.
    std::string name = dir + "/.cragwend-spill-XXXXXX";
    fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) ::unlink(name.c_str());
  }
  if (fd < 0) {
    error = "no file for the envelope cells could be made in " + dir + ": " + std::strerror(errno);
    return nullptr;
  }
  std::FILE* f = ::fdopen(fd, "w+b");
  if (!f) {
    // The message is built before close, which could overwrite errno.
    error = "the file for the envelope cells in " + dir + " could not be opened: " + std::strerror(errno);
    ::close(fd);
  }
  return f;
}

// Runs once, when the first rock is gathered. The number of values to keep comes from the size of
// the whole run, as a bin may be reached by every rock.
void size(EnvelopeGather& g, const RockResults& r) {
  const auto bins = static_cast<size_t>(std::max(0, r.layout.envelopeBins));
  g.tops.assign(bins, {});
  g.highest.assign(bins, std::nanf(""));
  g.ground.assign(bins, 0.0);
  g.keep = envelopeKeep(r.rocks());
  if (!r.envelopeSpillFolder.empty()) {
    g.spill.reset(openSpill(r.envelopeSpillFolder, g.spillError));
    // A spill that cannot be opened is only noted; the gathering goes on without it.
    g.spillFailed = !g.spill;
  }
  g.sized = true;
}

// Values are added unsorted and trimmed to the largest keep when half as
// many again have come: a value costs a comparison, and the kept ones a
// partition now and then.
size_t trimAt(std::int64_t keep) { return static_cast<size_t>(keep + std::max<std::int64_t>(keep / 2, 64)); }

void keepLargest(EnvelopeTop& t, float v, std::int64_t keep) {
  // Counts every value, including those dropped below, because valueOf needs the full count to
  // place the percentile.
  ++t.rocks;
  // After a trim the list already holds keep values no smaller than least, so a value that does
  // not exceed it cannot change the result.
  if (t.trimmed && !(v > t.least)) return;
  std::vector<float>& h = t.largest;
  const size_t limit = trimAt(keep);
  // Capacity doubles from 16 but is asked for only up to the trim size, which the list never
  // outgrows.
  if (h.size() == h.capacity()) h.reserve(std::min(limit, std::max<size_t>(16, 2 * h.size())));
  h.push_back(v);
  if (h.size() < limit) return;
  // Moves the largest keep values to the end, the smallest of them at cut, and drops the rest. For
  // a run of 1000 rocks keep is 51 and the limit 51 + 64 = 115, so a trim drops 64 values and
  // least becomes the 51st largest.
  const auto cut = h.end() - keep;
  std::nth_element(h.begin(), cut, h.end());
  h.erase(h.begin(), cut);
  t.least = h.front();
  t.trimmed = true;
}

void spillCells(EnvelopeGather& g, const std::vector<EnvelopeCell>& cells) {
  if (!g.spill || g.spillFailed) return;
  thread_local std::string record;
  record.clear();
  appendEnvelopeRecord(record, cells);
  // A rock without cells still writes its 4-byte count, so the nth record belongs to rock n. After
  // one failed write nothing more is written, as later records would no longer line up.
  if (std::fwrite(record.data(), record.size(), 1, g.spill.get()) != 1) {
    g.spillFailed = true;
    g.spillError = std::string("the envelope cells could not be written: ") + std::strerror(errno);
  }
}

// In rock order, the next rock's cells.
void feed(EnvelopeGather& g, const std::vector<EnvelopeCell>& cells) {
  for (const EnvelopeCell& c : cells) {
    if (c.bin < 0 || static_cast<size_t>(c.bin) >= g.tops.size()) continue;
    const auto b = static_cast<size_t>(c.bin);
    const float values[] = {c.ke, c.vabs, c.bounce};  // NaN where the rock had none
    for (size_t q = 0; q < 3; ++q)
      if (!std::isnan(values[q])) keepLargest(g.tops[b][q], values[q], g.keep);
    // Only a strictly higher bounce replaces the ground, so on a tie the lowest-numbered rock
    // keeps it, however the threads were timed.
    if (!std::isnan(c.bounce) && (std::isnan(g.highest[b]) || c.bounce > g.highest[b])) {
      g.highest[b] = c.bounce;
      g.ground[b] = c.ground();
    }
  }
  spillCells(g, cells);
  ++g.fed;
}

// The maximum and 95th percentile of t's values as describe() gives them
// for all of them (statistics.cpp).
EnvelopeValue valueOf(const EnvelopeTop& t, bool& whole) {
  if (t.rocks == 0) return {};
  const std::int64_t need = envelopeKeep(t.rocks);
  // At least the largest need are there: all values, or the largest keep >= need.
  if (need > static_cast<std::int64_t>(t.largest.size())) {
    whole = false;
    return {};
  }
  // Of the values in order, the one at from, the next and the last: a
  // selection puts the one at from in its place with none smaller after it.
  std::vector<float> v = t.largest;
  const size_t from = v.size() - static_cast<size_t>(need);
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(from), v.end());
  const auto rest = v.begin() + static_cast<std::ptrdiff_t>(from) + 1;
  const float next = rest == v.end() ? v[from] : *std::min_element(rest, v.end());
  const float largest = rest == v.end() ? v[from] : std::max(v[from], *std::max_element(rest, v.end()));
  const double h = (static_cast<double>(t.rocks) - 1.0) * 95.0 / 100.0;
  const double lo = std::floor(h);
  const double a = v[from], b = next;
  return EnvelopeValue{t.rocks, static_cast<double>(largest), a + (h - lo) * (b - a)};
}

}  // namespace

namespace {

void putVarint(std::string& out, std::uint32_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<char>((v & 0x7f) | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<char>(v));
}

// The next varint of at most 32 bits from bytes at i; false past their end.
bool getVarint(std::string_view bytes, size_t& i, std::uint32_t& v) {
  v = 0;
  for (int shift = 0; shift < 35; shift += 7) {
    if (i >= bytes.size()) return false;
    const auto b = static_cast<std::uint8_t>(bytes[i++]);
    if (shift == 28 && (b & 0x70) != 0) return false;  // beyond 32 bits
    v |= static_cast<std::uint32_t>(b & 0x7f) << shift;
    if ((b & 0x80) == 0) return true;
  }
  return false;
}

std::uint32_t zigzag(std::int32_t d) {
  return (static_cast<std::uint32_t>(d) << 1) ^ static_cast<std::uint32_t>(d >> 31);
}
std::int32_t unzigzag(std::uint32_t z) {
  return static_cast<std::int32_t>(z >> 1) ^ -static_cast<std::int32_t>(z & 1);
}

std::uint32_t bitsOf(float v) {
  std::uint32_t b;
  std::memcpy(&b, &v, 4);
  return b;
}
float floatOf(std::uint32_t b) {
  float v;
  std::memcpy(&v, &b, 4);
  return v;
}

}  // namespace

void appendEnvelopeRecord(std::string& out, const std::vector<EnvelopeCell>& cells) {
  const size_t at = out.size();
  out.resize(at + 8);
  std::int32_t bin = 0;
  std::uint32_t before[4] = {0, 0, 0, 0};
  for (const EnvelopeCell& c : cells) {
    // In 64 bits: bins of a layout lie far inside the 32-bit range, a file's need not.
    putVarint(out, zigzag(static_cast<std::int32_t>(static_cast<std::int64_t>(c.bin) - bin)));
    bin = c.bin;
    const std::uint32_t now[4] = {bitsOf(c.ke), bitsOf(c.vabs), bitsOf(c.bounce), bitsOf(c.y)};
    for (size_t q = 0; q < 4; ++q) putVarint(out, now[q] ^ before[q]), before[q] = now[q];
  }
  const auto n = static_cast<std::uint32_t>(cells.size());
  const auto bytes = static_cast<std::uint32_t>(out.size() - at - 8);
  std::memcpy(out.data() + at, &n, 4);
  std::memcpy(out.data() + at + 4, &bytes, 4);
}

bool decodeEnvelopeCells(std::string_view bytes, std::uint32_t count, std::vector<EnvelopeCell>& cells) {
  cells.resize(count);
  size_t i = 0;
  std::int32_t bin = 0;
  std::uint32_t before[4] = {0, 0, 0, 0};
  for (EnvelopeCell& c : cells) {
    std::uint32_t z = 0;
    if (!getVarint(bytes, i, z)) return false;
    bin = static_cast<std::int32_t>(static_cast<std::uint32_t>(bin) + static_cast<std::uint32_t>(unzigzag(z)));
    c.bin = bin;
    float* to[4] = {&c.ke, &c.vabs, &c.bounce, &c.y};
    for (size_t q = 0; q < 4; ++q) {
      std::uint32_t x = 0;
      if (!getVarint(bytes, i, x)) return false;
      before[q] ^= x;
      *to[q] = floatOf(before[q]);
    }
  }
  return i == bytes.size();
}

// For n = 100, floor(94.05) = 94 leaves 6 values; for n = 1 the one value is needed.
std::int64_t envelopeKeep(std::int64_t n) {
  if (n <= 0) return 0;
  const double h = (static_cast<double>(n) - 1.0) * 95.0 / 100.0;
  return n - static_cast<std::int64_t>(std::floor(h));
}

namespace {

// gatherEnvelope with the gather's lock held.
void gatherHeld(EnvelopeGather& g, RockResults& r, int k) {
  RockDigest& d = r.digest(k);
  // Handing over a rock that is already fed or waiting does nothing.
  if (g.failed || k <= g.fed || g.waiting.count(k)) return;
  try {
    if (!g.sized) size(g, r);
    if (k == g.fed + 1) {
      feed(g, d.envelope);
    } else {
      g.waiting.emplace(k, std::move(d.envelope));
    }
    // Swapping with an empty vector gives the memory back, which clear() would not.
    std::vector<EnvelopeCell>().swap(d.envelope);
    d.envelopeGathered = true;
    // feed raises g.fed, so each pass can release the next rock. If rocks arrive as 3, 2, 1, the
    // first two wait, and rock 1 is then followed by 2 and 3.
    for (auto it = g.waiting.begin(); it != g.waiting.end() && it->first == g.fed + 1; it = g.waiting.erase(it))
      feed(g, it->second);
  } catch (const std::bad_alloc&) {
    // The rock may be only partly added, so the gather is given up for good and gatheredEnvelopes
    // returns nothing.
    g.failed = true;
    throw;
  }
}

}  // namespace

void gatherEnvelope(RockResults& r, int k) {
  EnvelopeGather& g = r.envelopeGather();
  const std::lock_guard<std::mutex> lock(g.mutex);
  gatherHeld(g, r, k);
}

void gatherEnvelopes(RockResults& r, std::vector<int>& rocks, bool wait) {
  if (rocks.empty()) return;
  EnvelopeGather& g = r.envelopeGather();
  std::unique_lock<std::mutex> lock(g.mutex, std::defer_lock);
  if (wait) lock.lock();
  else if (!lock.try_lock()) return;
  for (const int k : rocks) gatherHeld(g, r, k);
  // Emptied only once all are in.
  rocks.clear();
}

std::optional<EnvelopeTable> gatheredEnvelopes(const RockResults& r, int rocks) {
  const EnvelopeGather& g = r.envelopeGather();
  // The gather is read without its lock, so the threads must have handed over their rocks first.
  // Fewer rocks than were fed is refused, since values cannot be taken out again.
  if (!g.sized || g.failed || g.fed < 1 || rocks < g.fed || rocks > r.rocks() || r.layout.envelopeBins <= 0 ||
      g.tops.size() != static_cast<size_t>(r.layout.envelopeBins))
    return std::nullopt;
  // The rocks after those gathered must have nothing to add.
  for (int k = g.fed + 1; k <= rocks; ++k)
    if (r.digest(k).made) return std::nullopt;
  EnvelopeTable table;
  table.bins.resize(g.tops.size());
  bool whole = true;
  for (size_t b = 0; b < g.tops.size(); ++b) {
    EnvelopeBin& bin = table.bins[b];
    bin.from = r.layout.envelopeX0 + static_cast<double>(b);
    bin.to = bin.from + 1;
    bin.ground = g.ground[b];
    for (size_t q = 0; q < kEnvelopeQuantities; ++q) bin.values[q] = valueOf(g.tops[b][q], whole);
  }
  if (!whole) return std::nullopt;
  return table;
}

EnvelopeSpillReader::EnvelopeSpillReader(const EnvelopeGather& g) {
  // The flush makes buffered records visible to pread. The descriptor still belongs to the gather,
  // which must outlive the reader; if it stays -1, next returns false.
  if (g.spill && !g.spillFailed && std::fflush(g.spill.get()) == 0) fd_ = ::fileno(g.spill.get());
}

// Makes sure n unread bytes are buffered, dropping those already consumed before it reads more.
bool EnvelopeSpillReader::fill(size_t n) {
  if (buffer_.size() - at_ >= n) return true;
  buffer_.erase(0, at_);
  at_ = 0;
  constexpr size_t kChunk = 1 << 20;
  while (buffer_.size() < n) {
    const size_t had = buffer_.size();
    buffer_.resize(had + std::max(kChunk, n - had));
    // Reading at its own offset leaves the position of the shared file alone.
    const ssize_t got = ::pread(fd_, buffer_.data() + had, buffer_.size() - had, static_cast<off_t>(offset_));
    if (got <= 0) {
      buffer_.resize(had);
      if (got < 0 && errno == EINTR) continue;
      return false;
    }
    buffer_.resize(had + static_cast<size_t>(got));
    offset_ += static_cast<std::uint64_t>(got);
  }
  return true;
}

bool EnvelopeSpillReader::next(std::string& out) {
  if (fd_ < 0 || !fill(8)) return false;
  std::uint32_t payload = 0;
  std::memcpy(&payload, buffer_.data() + at_ + 4, 4);
  const size_t bytes = 8 + static_cast<size_t>(payload);
  if (!fill(bytes)) return false;
  out.append(buffer_, at_, bytes);
  at_ += bytes;
  return true;
}

}  // namespace cragwend
