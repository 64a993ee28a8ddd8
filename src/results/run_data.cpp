// SPDX-License-Identifier: GPL-3.0-or-later
// The mergeable data of a run; see run_data.h.
#include "results/run_data.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <bit>
#include <cstring>
#include <istream>
#include <ostream>
#include <span>

#include "model/project.h"
#include "model/rock_body.h"
#include "model/rock_results.h"
#include "base/sha256.h"
#include "results/envelope_gather.h"

namespace cragwend {

// Writes a run to a binary stream and reads it back into a project's results, checking values as
// they arrive. The put functions and the get functions mirror each other field by field, so a
// change to one side needs the same change on the other and a new version number. Reading takes
// two calls on one stream: readRunDataHeader stops right after the header, and readRunDataRocks
// goes on from there with the header just read. The helpers beneath them throw Bad at the first
// value that cannot be, and the two readers turn it into their error text and false.
static_assert(std::endian::native == std::endian::little, "run-data.bin is written in the machine's byte order");

namespace {

// An array rather than a pointer, so sizeof gives its length; the writer takes off 1 to leave out
// the terminating zero.
constexpr char kMagic[] = "CRAGWEND-RUN-DATA\n";
constexpr char kEnd[] = "END\n";
// 64 MiB (67,108,864 bytes). It bounds the allocation for a text even when the stream cannot tell
// its size and count() therefore lets any length through.
constexpr std::uint32_t kMaxText = 1u << 26;
constexpr std::int32_t kMaxOutlineEntries = 30;  // a rock polygon's entries, the closing one included

// Puts values out as their raw bytes, so the type given to put fixes the width in the file.
// Callers name the type where a bool or an int must go out as one, two or four bytes.
class Writer {
 public:
  explicit Writer(std::ostream& out) : out_(out) {}
  template <class T>
  void put(T v) {
    out_.write(reinterpret_cast<const char*>(&v), sizeof v);
  }
  void text(const std::string& s) {
    put(static_cast<std::uint32_t>(s.size()));
    out_.write(s.data(), static_cast<std::streamsize>(s.size()));
  }
  void floats(std::span<const float> v) {
    out_.write(reinterpret_cast<const char*>(v.data()), static_cast<std::streamsize>(v.size() * sizeof(float)));
  }
  // Without a length in front, unlike text(): the caller's bytes must carry their own counts.
  void bytes(const std::string& s) { out_.write(s.data(), static_cast<std::streamsize>(s.size())); }
  // A stream that has failed stays failed and ignores later writes, so one check after the last
  // write covers them all.
  bool good() const { return static_cast<bool>(out_); }

 private:
  std::ostream& out_;
};

// A reading failure: what is wrong, naming the field (and the rock).
struct Bad {
  // The wording matters: the readers look for the ending "the file is cut off" and the openings
  // "does not fit" and "holds" to choose how the message is put to the user.
  std::string text;
};

// Reads the file's values; a read past its end, a count that the rest of
// the file cannot hold or a flag that is neither 0 nor 1 throws Bad.
class Reader {
 public:
  // Measures from the current position to the end, then goes back. A reader made after the header
  // thus counts only what follows it: at byte 200 of 1000, left_ becomes 800. A stream that cannot
  // seek keeps the maximum, and its end is then noticed only when a read fails.
  explicit Reader(std::istream& in) : in_(in) {
    const auto here = in.tellg();
    if (here >= 0 && in.seekg(0, std::ios::end)) {
      const auto end = in.tellg();
      in.seekg(here);
      if (end >= here) left_ = static_cast<std::uint64_t>(end - here);
    }
    // A failed seek leaves the stream's failure bit set, which would make the first real read fail
    // as well.
    in.clear();
  }
  template <class T>
  T get(const char* what = "the data") {
    T v{};
    read(reinterpret_cast<char*>(&v), sizeof v, what);
    return v;
  }
  bool flag(const std::string& what) {
    // Read as a byte, not as a bool, because a bool holding anything but 0 or 1 would be undefined
    // before it could be checked.
    const auto v = get<std::uint8_t>(what.c_str());
    if (v > 1) throw Bad{what + ": " + std::to_string(v) + " is neither 0 nor 1"};
    return v == 1;
  }
  // A count of items of itemBytes each that must fit in what is left.
  std::uint32_t count(const std::string& what, std::size_t itemBytes) {
    const auto n = get<std::uint32_t>(what.c_str());
    // itemBytes is the least an item can take, so a damaged count is refused before anything is
    // sized by it. With 100 bytes left and items of 25, a count of 4 passes and 5 throws. The
    // product is taken in 64 bits because a large count would wrap in 32.
    if (static_cast<std::uint64_t>(n) * itemBytes > left_)
      throw Bad{what + ": " + std::to_string(n) + " is more than the rest of the file holds"};
    return n;
  }
  std::string text(const std::string& what) {
    const auto n = count(what + " (its length)", 1);
    if (n > kMaxText) throw Bad{what + ": " + std::to_string(n) + " bytes is longer than a run's text can be"};
    std::string s(n, '\0');
    read(s.data(), n, what.c_str());
    return s;
  }
  void bytes(std::string& s, std::size_t n, const char* what) {
    // Tested before the resize, so that a length the file cannot hold never causes a large
    // allocation.
    if (n > left_) throw Bad{std::string(what) + ": the file is cut off"};
    s.resize(n);
    read(s.data(), n, what);
  }
  void floats(std::vector<float>& v, size_t n, const char* what) {
    if (n * sizeof(float) > left_) throw Bad{std::string(what) + ": the file is cut off"};
    // The vector keeps its capacity between calls, so reading rock after rock into the same
    // columns seldom allocates.
    v.resize(n);
    read(reinterpret_cast<char*>(v.data()), n * sizeof(float), what);
  }
  bool literal(const char* s) {
    std::string got(std::strlen(s), '\0');
    // Too few bytes left gives false rather than Bad, so a very short file is reported as not
    // being run data. Otherwise the bytes are consumed whether or not they match.
    if (got.size() > left_) return false;
    read(got.data(), got.size(), "the end");
    return got == s;
  }
  // Peeks at the stream itself instead of testing left_, so it also works when the size could not
  // be told.
  bool atEnd() { return in_.peek() == std::char_traits<char>::eof(); }

 private:
  void read(char* to, std::size_t n, const char* what) {
    // All reads pass through here. left_ falls only after a read that succeeded, which keeps it in
    // step with the stream for the checks made before allocating.
    if (n > left_ || !in_.read(to, static_cast<std::streamsize>(n)))
      throw Bad{std::string(what) + ": the file is cut off"};
    left_ -= n;
  }
  std::istream& in_;
  std::uint64_t left_ = UINT64_MAX;  // bytes after the read position, when the stream can tell
};

void putFile(Writer& w, const StoredFile& f) {
  w.text(f.name);
  w.text(f.bytes);
}

// The order here is the file's layout, and getHeader must follow it exactly. The version is not
// among these fields: writeRunData puts kRunDataVersion out before the header.
void putHeader(Writer& w, const RunDataHeader& h) {
  w.text(h.program);
  w.put<std::uint8_t>(h.fresh);
  w.text(h.project);
  w.text(h.projectSha256);
  w.text(h.projectBytes);
  w.put<std::uint8_t>(h.hasCompanion);
  w.text(h.companionSha256);
  w.text(h.companionBytes);
  w.put(static_cast<std::uint32_t>(h.edits.size()));
  for (const std::string& e : h.edits) w.text(e);
  w.put(static_cast<std::uint32_t>(h.profiles.size()));
  for (const StoredFile& f : h.profiles) putFile(w, f);
  w.put<std::uint8_t>(h.confirm);
  w.put<std::uint8_t>(h.seeded);
  w.put(h.seed);
  w.put<std::uint8_t>(h.perRockStreams);
  w.put(h.firstRock);
  w.put(h.rocksAsked);
  w.put(h.rocksDone);
  w.put(h.npoints);
  w.put<std::uint8_t>(h.draws);
}

// A digest whose envelope cells were gathered has them in the gather's
// spill, as run-data.bin holds them: cells is that record.
void putDigest(Writer& w, const RockDigest& d, const std::string* cells) {
  w.put<std::uint8_t>(d.made);
  w.put<std::uint8_t>(d.hasFinal);
  for (float v : {d.xfinal, d.yfinal, d.maxKe}) w.put(v);
  w.put<std::uint8_t>(d.hasBounce);
  w.put(d.maxBounce);
  w.put(static_cast<std::uint32_t>(d.passages.size()));
  for (const auto& point : d.passages) {
    w.put(static_cast<std::uint32_t>(point.size()));
    for (const PassageSample& s : point) {
      for (float v : {s.vx, s.vy, s.w, s.vabs, s.ke, s.bounce}) w.put(v);
      w.put<std::uint8_t>(s.hasBounce);
    }
  }
  // Both branches give the same record, count and byte length included, so getDigest needs only
  // one way to read the cells.
  if (cells) {
    w.bytes(*cells);
  } else {
    std::string record;
    appendEnvelopeRecord(record, d.envelope);
    w.bytes(record);
  }
  w.put(static_cast<std::uint32_t>(d.flewOver.size()));
  // Any non-zero char becomes 1, since the reader's flag() refuses other values.
  for (char f : d.flewOver) w.put<std::uint8_t>(f != 0);
}

// The positions of a run lie within the slope editor's range (100 km) or
// not far beyond it; no rock of a run reaches a million kilometres.
constexpr float kMaxCoordinate = 1e9f;

std::string rockText(int k) { return "rock " + std::to_string(k); }

float coordinate(Reader& r, const std::string& what) {
  const auto v = r.get<float>(what.c_str());
  if (!std::isfinite(v) || std::abs(v) > kMaxCoordinate)
    throw Bad{what + ": " + std::to_string(v) + " is not a position on the slope"};
  return v;
}

float finite(Reader& r, const std::string& what) {
  const auto v = r.get<float>(what.c_str());
  if (!std::isfinite(v)) throw Bad{what + ": not a finite number"};
  return v;
}

// A magnitude (a speed, an energy): finite and not negative; NaN only where
// allowed (a value the rock did not have).
float magnitude(Reader& r, const std::string& what, bool mayBeMissing = false) {
  const auto v = r.get<float>(what.c_str());
  if (mayBeMissing && std::isnan(v)) return v;
  if (!std::isfinite(v) || v < 0) throw Bad{what + ": " + std::to_string(v) + " is not a finite value of 0 or more"};
  return v;
}

// What a digest must fit: the layout of the run it is read into.
void getDigest(Reader& r, RockDigest& d, const DigestLayout& layout, const std::string& rock) {
  // Starts from an empty digest, so nothing of an earlier rock's digest in this slot survives.
  d = RockDigest{};
  d.made = r.flag(rock + ": digest made");
  d.hasFinal = r.flag(rock + ": has a final position");
  d.xfinal = coordinate(r, rock + ": final x");
  d.yfinal = coordinate(r, rock + ": final y");
  d.maxKe = magnitude(r, rock + ": largest kinetic energy");
  d.hasBounce = r.flag(rock + ": has a bounce height");
  // Goes through coordinate(), not magnitude(), so a height below 0 is accepted within the same
  // limit.
  d.maxBounce = coordinate(r, rock + ": largest bounce height");
  // An analysis point takes at least 4 bytes, the count of its passages.
  const auto points = r.count(rock + ": analysis points", 4);
  // Only a digest that was made has to match the project's layout; for one that was not, the
  // counts are read as they stand so that the stream stays in step.
  if (d.made && points != layout.xpoints.size())
    throw Bad{rock + ": " + std::to_string(points) + " analysis points, the project's run has " +
              std::to_string(layout.xpoints.size())};
  d.passages.resize(points);
  for (std::uint32_t i = 0; i < points; ++i) {
    const std::string at = rock + ", analysis point " + std::to_string(i + 1);
    auto& point = d.passages[i];
    // A passage is 25 bytes: six floats of 4 and one flag of 1.
    point.resize(r.count(at + ": passages", 25));
    for (PassageSample& s : point) {
      s.vx = finite(r, at + ": vx");
      s.vy = finite(r, at + ": vy");
      s.w = finite(r, at + ": w");
      s.vabs = magnitude(r, at + ": vabs");
      s.ke = magnitude(r, at + ": ke");
      s.bounce = coordinate(r, at + ": bounce height");
      s.hasBounce = r.flag(at + ": has a bounce height");
    }
  }
  // Each cell takes 5 to kMostCellBytes bytes of varints.
  const auto cells = r.count(rock + ": envelope cells", 5);
  // The max with 0 matters: a negative number of bins cast to unsigned would become a huge limit
  // and let any count through.
  if (d.made && cells > static_cast<std::uint32_t>(std::max(layout.envelopeBins, 0)))
    throw Bad{rock + ": " + std::to_string(cells) + " envelope cells, more than the slope's " +
              std::to_string(layout.envelopeBins) + " bins of 1 m"};
  const auto bytes = r.count(rock + ": envelope cells' bytes", 1);
  // Three cells need at least 15 bytes, and no cells need exactly none. The 5 is a 64-bit constant
  // so that the product cannot wrap for a large count.
  if (bytes < 5ull * cells || bytes > static_cast<std::uint64_t>(cells) * kMostCellBytes)
    throw Bad{rock + ": " + std::to_string(bytes) + " bytes cannot hold " + std::to_string(cells) + " envelope cells"};
  std::string record;
  r.bytes(record, bytes, "the envelope cells");
  if (!decodeEnvelopeCells(record, cells, d.envelope))
    throw Bad{rock + ": the envelope cells' bytes do not hold " + std::to_string(cells) + " cells"};
  // The decoder yields only numbers, so each cell is checked here against the slope. ke and vabs
  // may be NaN, for a value the rock did not have in that bin, but neither negative nor infinite.
  for (const EnvelopeCell& c : d.envelope) {
    if (c.bin < 0 || c.bin >= layout.envelopeBins)
      throw Bad{rock + ": envelope bin " + std::to_string(c.bin) + " is not one of the slope's " +
                std::to_string(layout.envelopeBins) + " bins"};
    const std::string at = rock + ", envelope bin " + std::to_string(c.bin);
    if (!(std::isnan(c.ke) || (std::isfinite(c.ke) && c.ke >= 0)))
      throw Bad{at + ": ke " + std::to_string(c.ke) + " is not a finite value of 0 or more"};
    if (!(std::isnan(c.vabs) || (std::isfinite(c.vabs) && c.vabs >= 0)))
      throw Bad{at + ": vabs " + std::to_string(c.vabs) + " is not a finite value of 0 or more"};
    // NaN passes, because isinf is false for it and so is any comparison with it; y below has no
    // such allowance.
    if (std::isinf(c.bounce) || std::abs(c.bounce) > kMaxCoordinate)
      throw Bad{at + ": bounce height " + std::to_string(c.bounce) + " is not a height above the slope"};
    if (!std::isfinite(c.y) || std::abs(c.y) > kMaxCoordinate)
      throw Bad{at + ": y " + std::to_string(c.y) + " is not a position on the slope"};
  }
  const auto nets = r.count(rock + ": nets", 1);
  if (d.made && nets != layout.nets.size())
    throw Bad{rock + ": " + std::to_string(nets) + " nets, the project's run has " +
              std::to_string(layout.nets.size())};
  d.flewOver.resize(nets);
  for (std::uint32_t i = 0; i < nets; ++i)
    d.flewOver[i] = r.flag(rock + ": flew over net " + std::to_string(i + 1)) ? 1 : 0;
}

// The rock a track was dropped as: its draw's rock type scaled, else the
// project's rock.
RockBody rockOf(const Project& p, const RockDraw* d) {
  const DrawState& ds = p.run.draws;
  // Rock types count from 1 and the bodies from 0, so type 2 takes bodies[1]. Type 0, a type past
  // the bodies or no draw at all falls through to the project's rock.
  if (d && d->rockType >= 1 && static_cast<size_t>(d->rockType) <= ds.bodies.size())
    return scaledBody(ds.bodies[static_cast<size_t>(d->rockType) - 1], d->scale);
  return p.run.rock;
}

// Stricter than ==, which takes 0.0 and -0.0 as equal, and unlike it true for two NaNs of the same
// bits.
bool sameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

// The track of the read columns x, y, vx, vy, w, vabs, ke. The file holds
// vabs and ke, which the track derives from the others and the rock: a file
// whose values are not those is refused rather than read with others.
bool trackFromColumns(const std::array<std::vector<float>, 7>& c, const RockBody& rock, RockTrack& t) {
  const size_t n = c[0].size();
  const StepColumns to = t.resize(n, rock.rockmass, rock.rockinertia);
  float* out[] = {to.x, to.y, to.vx, to.vy, to.w};
  for (size_t i = 0; i < 5; ++i) std::copy(c[i].begin(), c[i].end(), out[i]);
  // An exact comparison is right here because the writer stored what these same two functions
  // returned. Equal steps, mass and moment of inertia give equal bits, so a different rock shows
  // up as a mismatch.
  for (size_t s = 0; s < n; ++s)
    if (!sameBits(t.vabs(s), c[5][s]) || !sameBits(t.ke(s), c[6][s])) return false;
  return true;
}

}  // namespace

bool writeRunData(std::ostream& out, const RunDataHeader& header, const Project& p) {
  Writer w(out);
  out.write(kMagic, sizeof kMagic - 1);
  w.put(kRunDataVersion);
  putHeader(w, header);
  const RockResults& res = p.results;
  std::vector<float> derived;
  const EnvelopeGather& gather = res.envelopeGather();
  // Hands out the records one after another, so the loop below must take the rocks from 1 upwards
  // and call next() once for each gathered rock.
  EnvelopeSpillReader spill(gather);
  std::string cells;
  for (int k = 1; k <= header.rocksDone; ++k) {
    const int n = res.nsteps(k);
    w.put<std::int16_t>(res.nsteps(k));
    w.put<std::int16_t>(res.endmode(k));
    w.put<std::int16_t>(res.endreason(k));
    for (int j = 1; j <= header.npoints; ++j) w.put(res.xrockfinal(j, k));
    for (int j = 1; j <= header.npoints; ++j) w.put(res.yrockfinal(j, k));
    const RockTrack& t = res.track(k);
    // The reader takes nsteps + 1 floats for each column once this flag is 1, so a kept track must
    // hold exactly that many steps: nsteps 0 means one step, and -1 means none.
    const bool kept = n >= 0 && !t.empty();
    w.put<std::uint8_t>(kept);
    if (kept) {
      for (const auto v : {t.x(), t.y(), t.vx(), t.vy(), t.w()}) w.floats(v);
      // vabs and ke as the run derives them, where the file has held them.
      derived.resize(t.size());
      for (size_t s = 0; s < t.size(); ++s) derived[s] = t.vabs(s);
      w.floats(derived);
      for (size_t s = 0; s < t.size(); ++s) derived[s] = t.ke(s);
      w.floats(derived);
    }
    // Rocks 1..fed are in the spill, in order; without one their cells are gone.
    const bool gathered = k <= gather.fed;
    cells.clear();
    // Leaves the stream partly written and without its end marker, so what was written so far does
    // not pass as a complete file.
    if (gathered && !spill.next(cells)) return false;
    putDigest(w, res.digest(k), gathered ? &cells : nullptr);
    if (header.draws) {
      // Rocks count from 1 and the draws from 0.
      const RockDraw& d = p.rockdraws[static_cast<size_t>(k) - 1];
      w.put<std::int32_t>(d.source);
      w.put<std::int32_t>(d.rockType);
      w.put(d.scale);
      w.put(d.mass);
      for (float v : {d.x0, d.y0, d.vx0, d.vy0, d.w0}) w.put(v);
    }
  }
  // Collected first because the count goes out ahead of the entries, and crossings of rocks
  // outside the ones written are left out. The pointers hold because p is not changed here.
  std::vector<const NetEvent*> events;
  for (const NetEvent& e : p.design.netLog.events)
    if (e.rock >= 1 && e.rock <= header.rocksDone) events.push_back(&e);
  w.put(static_cast<std::uint32_t>(events.size()));
  for (const NetEvent* e : events) {
    w.put<std::int32_t>(e->rock);
    w.put<std::int32_t>(e->net);
    w.put<std::int32_t>(static_cast<std::int32_t>(e->outcome));
    w.put(e->height);
    w.put(e->energy);
    w.put<std::uint8_t>(e->fromStartSide);
  }
  out.write(kEnd, sizeof kEnd - 1);
  return w.good();
}

namespace {

StoredFile getFile(Reader& r, const std::string& what) {
  StoredFile f;
  f.name = r.text(what + "'s name");
  f.bytes = r.text(what + "'s bytes");
  return f;
}

void checkSha(const std::string& bytes, const std::string& sha, const std::string& what) {
  // The message shows at most 64 characters of the stored text, the length of a SHA-256 in hex, so
  // a damaged field cannot fill it with its whole content.
  if (sha256Hex(bytes) != sha)
    throw Bad{"the " + what + "'s bytes do not match its SHA-256 (" + sha.substr(0, 64) +
              "): the file was altered after its run"};
}

void getHeader(Reader& r, RunDataHeader& h) {
  h.program = r.text("the program's version");
  h.fresh = r.flag("new project");
  h.project = r.text("the project's name");
  h.projectSha256 = r.text("the project's SHA-256");
  h.projectBytes = r.text("the project file");
  h.hasCompanion = r.flag("has a companion file");
  h.companionSha256 = r.text("the companion file's SHA-256");
  h.companionBytes = r.text("the companion file");
  // An edit takes at least the 4 bytes of its length; a profile further down takes 8, for the
  // lengths of its name and its bytes.
  const auto edits = r.count("the edits", 4);
  h.edits.clear();
  for (std::uint32_t i = 0; i < edits; ++i) h.edits.push_back(r.text("edit " + std::to_string(i + 1)));
  const auto profiles = r.count("the imported profiles", 8);
  h.profiles.clear();
  for (std::uint32_t i = 0; i < profiles; ++i) h.profiles.push_back(getFile(r, "imported profile " + std::to_string(i + 1)));
  h.confirm = r.flag("--confirm");
  h.seeded = r.flag("seeded");
  h.seed = r.get<std::uint64_t>("the seed");
  h.perRockStreams = r.flag("per-rock random streams");
  h.firstRock = r.get<std::int32_t>("the first rock");
  h.rocksAsked = r.get<std::int32_t>("the rocks asked for");
  h.rocksDone = r.get<std::int32_t>("the rocks done");
  h.npoints = r.get<std::int32_t>("the outline's entries");
  h.draws = r.flag("draws");
  // The last rock number is worked out in 64 bits. First rock 2147483647 with 1 rock asked for
  // just fits in 32 bits; with 2 the sum would be 2147483648, which is refused.
  if (h.firstRock < 1 || h.rocksAsked < 1 || h.rocksDone < 0 || h.rocksDone > h.rocksAsked ||
      static_cast<std::int64_t>(h.firstRock) + h.rocksAsked - 1 > INT32_MAX)
    throw Bad{"holds a rock range that cannot be (first rock " + std::to_string(h.firstRock) + ", " +
              std::to_string(h.rocksDone) + " of " + std::to_string(h.rocksAsked) + " rocks done)"};
  if (h.npoints < 0 || h.npoints > kMaxOutlineEntries)
    throw Bad{"a rock outline of " + std::to_string(h.npoints) + " entries: a rock has at most " +
              std::to_string(kMaxOutlineEntries)};
  if (h.fresh && (!h.projectBytes.empty() || h.hasCompanion))
    throw Bad{"a new project holds no project file"};
  // A new project has no file to compare. For a project file the hash is taken over the bytes just
  // read, so a change to either the bytes or the stored hash is noticed.
  if (!h.fresh) checkSha(h.projectBytes, h.projectSha256, "project file");
  if (h.hasCompanion) checkSha(h.companionBytes, h.companionSha256, "companion file");
  else if (!h.companionBytes.empty() || !h.companionSha256.empty())
    throw Bad{"holds a companion file it says the project has not"};
}

// The number of the rock (of this file) an event names.
void getEvent(Reader& r, const RunDataHeader& h, int offset, int nnets, NetEvent& e) {
  const auto rock = r.get<std::int32_t>("a net crossing's rock");
  if (rock < 1 || rock > h.rocksDone)
    throw Bad{"a net crossing of rock " + std::to_string(rock) + ", which is not one of the file's rocks 1 to " +
              std::to_string(h.rocksDone)};
  // From the file's own numbering to that of p's results: with offset 100, rock 7 of the file is
  // rock 107. The range check above uses the file's number, the messages below the new one.
  e.rock = offset + rock;
  const std::string at = "the net crossing of " + rockText(e.rock);
  e.net = r.get<std::int32_t>("a net crossing's net");
  if (e.net < 1 || e.net > nnets)
    throw Bad{at + ": net " + std::to_string(e.net) + " is not one of the project's " + std::to_string(nnets) +
              " active nets"};
  const auto outcome = r.get<std::int32_t>("a net crossing's outcome");
  // Relies on PassedFreely having the highest value of the enum. An outcome added after it would
  // be refused until this limit is moved.
  if (outcome < 0 || outcome > static_cast<std::int32_t>(NetEvent::Outcome::PassedFreely))
    throw Bad{at + ": outcome " + std::to_string(outcome) + " is not caught, broke through or passed freely"};
  e.outcome = static_cast<NetEvent::Outcome>(outcome);
  e.height = coordinate(r, at + ": height");
  e.energy = magnitude(r, at + ": energy");
  e.fromStartSide = r.flag(at + ": from the start side");
}

// One rock k of the file (rock i of its own numbering) into p's results.
void getRock(Reader& r, const RunDataHeader& h, Project& p, int k, std::int64_t keepTracks,
             std::array<std::vector<float>, 7>& columns) {
  RockResults& res = p.results;
  const std::string rock = rockText(k);
  const auto n = r.get<std::int16_t>("nsteps");
  if (n < -1 || n > p.run.settings.maxarray)
    throw Bad{rock + ": last stored step " + std::to_string(n) + " is not -1 to the project's Max Array Size " +
              std::to_string(p.run.settings.maxarray)};
  const auto endmode = r.get<std::int16_t>("endmode"), endreason = r.get<std::int16_t>("endreason");
  if (endmode != 4 && endmode != 5)
    throw Bad{rock + ": end mode " + std::to_string(endmode) + " is not 4 (at rest) or 5 (abandoned)"};
  // A rock at rest (4) must carry kNotAbandoned; an abandoned one (5) may carry any reason in the
  // range.
  if (endreason < kNotAbandoned || endreason > kLeftProfile || (endmode == 4 && endreason != kNotAbandoned))
    throw Bad{rock + ": end reason " + std::to_string(endreason) + " does not fit end mode " + std::to_string(endmode)};
  res.nsteps(k) = n;
  res.endmode(k) = endmode;
  res.endreason(k) = endreason;
  for (int j = 1; j <= h.npoints; ++j) res.xrockfinal(j, k) = coordinate(r, rock + ": final outline x");
  for (int j = 1; j <= h.npoints; ++j) res.yrockfinal(j, k) = coordinate(r, rock + ": final outline y");
  // The flag stands first so that its byte is always consumed. With the operands swapped, a rock
  // with nsteps -1 would skip it and every later field would be read one byte off.
  const bool hasTrack = r.flag(rock + ": track kept") && n >= 0;
  if (hasTrack) {
    const char* names[] = {"x", "y", "vx", "vy", "w", "vabs", "ke"};
    for (size_t c = 0; c < columns.size(); ++c) {
      r.floats(columns[c], static_cast<size_t>(n) + 1, names[c]);
      // All seven columns must be finite, but only the first two, x and y, are held to the limit
      // for positions.
      for (float v : columns[c])
        if (!std::isfinite(v) || (c < 2 && std::abs(v) > kMaxCoordinate))
          throw Bad{rock + ": a step's " + names[c] + " is not a finite number of the slope"};
    }
  }
  RockDigest& d = res.digest(k);
  getDigest(r, d, res.layout, rock);
  // A final position exists exactly when at least one step was stored, that is when nsteps is 0 or
  // more.
  if (d.made && d.hasFinal != (n >= 0))
    throw Bad{rock + ": has a final position, and " + std::to_string(n + 1) + " steps stored"};
  // The digest and the track hold the end of the rock separately; comparing them bit for bit
  // notices when the two do not belong together.
  if (d.made && hasTrack && (!sameBits(d.xfinal, columns[0].back()) || !sameBits(d.yfinal, columns[1].back())))
    throw Bad{rock + ": final x and y are not those of its last stored step"};
  // The rocks come in order, so their cells go straight to the gather.
  gatherEnvelope(res, k);
  if (h.draws) {
    const DrawState& ds = p.run.draws;
    RockDraw& dr = p.rockdraws[static_cast<size_t>(k) - 1];
    dr.source = r.get<std::int32_t>("source");
    dr.rockType = r.get<std::int32_t>("rock type");
    // 0 is accepted besides 1 up to the number of sources, and the rock type below is treated the
    // same way.
    if (dr.source < 0 || static_cast<size_t>(dr.source) > ds.sources.sources.size())
      throw Bad{rock + ": source " + std::to_string(dr.source) + " is not one of the project's " +
                std::to_string(ds.sources.sources.size()) + " sources"};
    if (dr.rockType < 0 || static_cast<size_t>(dr.rockType) > ds.sources.populations.size())
      throw Bad{rock + ": rock type " + std::to_string(dr.rockType) + " is not one of the project's " +
                std::to_string(ds.sources.populations.size()) + " rock types"};
    dr.scale = r.get<double>("scale");
    dr.mass = r.get<double>("mass");
    if (!std::isfinite(dr.scale) || dr.scale <= 0 || !std::isfinite(dr.mass) || dr.mass < 0)
      throw Bad{rock + ": its scale or mass is not a finite positive number"};
    dr.x0 = coordinate(r, rock + ": start x");
    dr.y0 = coordinate(r, rock + ": start y");
    dr.vx0 = finite(r, rock + ": start vx");
    dr.vy0 = finite(r, rock + ": start vy");
    dr.w0 = finite(r, rock + ": start spin");
  }
  if (hasTrack) {
    // Has to wait until the draw is read, because the rock type and scale decide the mass and
    // moment of inertia the energies are checked with. The columns are held until then.
    const RockBody body = rockOf(p, h.draws ? &p.rockdraws[static_cast<size_t>(k) - 1] : nullptr);
    RockTrack t;
    if (!trackFromColumns(columns, body, t))
      throw Bad{"does not fit the project's run (the speeds or energies of rock " + std::to_string(k) +
                " do not follow from its steps and its rock's mass and moment of inertia)"};
    // k is the number in p's results, offset included: with offset 100 and keepTracks 105, rocks
    // 101 to 105 keep their tracks. Those beyond are still checked in full and then dropped.
    if (k <= keepTracks) res.track(k) = std::move(t);
  }
}

}  // namespace

bool readRunDataHeader(std::istream& in, RunDataHeader& h, std::string& error) {
  Reader r(in);
  try {
    if (!r.literal(kMagic)) {
      error = "is not run data of this program";
      return false;
    }
    h.version = r.get<std::uint32_t>("the version");
    // Compared before the header is read, since the layout of what follows depends on the version.
    if (h.version != kRunDataVersion) {
      error = "holds run data of version " + std::to_string(h.version) + "; this program merges version " +
              std::to_string(kRunDataVersion);
      return false;
    }
    getHeader(r, h);
  } catch (const Bad& b) {
    error = b.text.ends_with("the file is cut off") ? "is cut off (" + b.text + ")" : b.text;
    return false;
  }
  return true;
}

bool readRunDataRocks(std::istream& in, const RunDataHeader& h, Project& p, int offset, std::string& error,
                      std::int64_t keepTracks) {
  Reader r(in);
  RockResults& res = p.results;
  // The accessors below are indexed by rock and outline entry, so these sizes are settled before
  // the first value is stored. The sum with rocksDone is taken in 64 bits so that it cannot
  // overflow.
  if (h.npoints != res.points() || offset < 0 || offset + static_cast<std::int64_t>(h.rocksDone) > res.rocks() ||
      (h.draws && (!p.run.draws.active || p.rockdraws.size() < static_cast<size_t>(offset + h.rocksDone))) ||
      (!h.draws && p.run.draws.active)) {
    error = "does not fit the project's run (its rock has another outline)";
    return false;
  }
  // Names the rock being read for the message about a cut-off file; it is set to 0 once the rocks
  // are through, so a cut among the net crossings names none.
  int k = offset;
  try {
    std::array<std::vector<float>, 7> columns;  // x, y, vx, vy, w, vabs, ke of one rock
    for (int i = 1; i <= h.rocksDone; ++i) {
      k = offset + i;
      getRock(r, h, p, k, keepTracks, columns);
    }
    k = 0;
    // A crossing is 21 bytes: three 4-byte integers, two floats and one flag.
    const auto count = r.count("the net crossings", 21);
    std::vector<NetEvent>& events = p.design.netLog.events;
    for (std::uint32_t i = 0; i < count; ++i) {
      NetEvent e;
      getEvent(r, h, offset, p.run.targets.nnets, e);
      // Appended one by one, as the rocks above were stored one by one. When a later value is
      // refused, p keeps what came before it, so after a false return its results are only partly
      // filled.
      events.push_back(e);
    }
    if (!r.literal(kEnd)) throw Bad{"the end marker: the file is cut off"};
    // Bytes after the marker mean that the file is not what one run wrote, even if all before them
    // was in order.
    if (!r.atEnd()) throw Bad{"holds bytes after its end marker"};
  } catch (const Bad& b) {
    // Texts that already read as a sentence about the file go out unchanged; the others get "is
    // damaged: " in front, as in "is damaged: rock 7: end mode 99 ...".
    if (b.text.ends_with("the file is cut off"))
      error = "is cut off (the run data ends before its last rock" + (k > 0 ? ", in " + rockText(k) : "") + ")";
    else
      error = b.text.starts_with("does not fit") || b.text.starts_with("holds") ? b.text : "is damaged: " + b.text;
    return false;
  }
  return true;
}

}  // namespace cragwend
