// SPDX-License-Identifier: GPL-3.0-or-later
// The mergeable data of a run; see run_data.h.
#include "results/run_data.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <istream>
#include <ostream>
#include <span>

#include "model/project.h"
#include "model/rock_body.h"
#include "model/rock_results.h"
#include "results/envelope_gather.h"

namespace cragwend {

static_assert(std::endian::native == std::endian::little, "run-data.bin is written in the machine's byte order");

namespace {

constexpr char kMagic[] = "CRAGWEND-RUN-DATA\n";
constexpr char kEnd[] = "END\n";
constexpr std::uint32_t kMaxText = 1u << 26;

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
  void bytes(const std::string& s) { out_.write(s.data(), static_cast<std::streamsize>(s.size())); }
  bool good() const { return static_cast<bool>(out_); }

 private:
  std::ostream& out_;
};

class Reader {
 public:
  explicit Reader(std::istream& in) : in_(in) {}
  template <class T>
  T get() {
    T v{};
    in_.read(reinterpret_cast<char*>(&v), sizeof v);
    return v;
  }
  std::string text() {
    const auto n = get<std::uint32_t>();
    if (!in_ || n > kMaxText) {
      in_.setstate(std::ios::failbit);
      return {};
    }
    std::string s(n, '\0');
    in_.read(s.data(), n);
    return s;
  }
  void bytes(std::string& s, size_t n) {
    s.resize(n);
    in_.read(s.data(), static_cast<std::streamsize>(n));
  }
  void floats(std::vector<float>& v, size_t n) {
    v.resize(n);
    in_.read(reinterpret_cast<char*>(v.data()), static_cast<std::streamsize>(n * sizeof(float)));
  }
  bool literal(const char* s) {
    std::string got(std::strlen(s), '\0');
    in_.read(got.data(), static_cast<std::streamsize>(got.size()));
    return in_ && got == s;
  }
  bool good() const { return static_cast<bool>(in_); }

 private:
  std::istream& in_;
};

void putHeader(Writer& w, const RunDataHeader& h) {
  w.text(h.program);
  w.put<std::uint8_t>(h.fresh);
  w.text(h.project);
  w.text(h.projectSha256);
  w.text(h.projectBytes);
  w.put(static_cast<std::uint32_t>(h.edits.size()));
  for (const std::string& e : h.edits) w.text(e);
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
  if (cells) {
    w.bytes(*cells);
  } else {
    std::string record;
    appendEnvelopeRecord(record, d.envelope);
    w.bytes(record);
  }
  w.put(static_cast<std::uint32_t>(d.flewOver.size()));
  for (char f : d.flewOver) w.put<std::uint8_t>(f != 0);
}

// Counts beyond what the rest of a file could hold are a cut-off file.
constexpr std::uint32_t kMaxCount = 1u << 24;

bool getDigest(Reader& r, RockDigest& d) {
  d = RockDigest{};
  d.made = r.get<std::uint8_t>() != 0;
  d.hasFinal = r.get<std::uint8_t>() != 0;
  for (float* v : {&d.xfinal, &d.yfinal, &d.maxKe}) *v = r.get<float>();
  d.hasBounce = r.get<std::uint8_t>() != 0;
  d.maxBounce = r.get<float>();
  const auto points = r.get<std::uint32_t>();
  if (!r.good() || points > kMaxCount) return false;
  d.passages.resize(points);
  for (auto& point : d.passages) {
    const auto n = r.get<std::uint32_t>();
    if (!r.good() || n > kMaxCount) return false;
    point.resize(n);
    for (PassageSample& s : point) {
      for (float* v : {&s.vx, &s.vy, &s.w, &s.vabs, &s.ke, &s.bounce}) *v = r.get<float>();
      s.hasBounce = r.get<std::uint8_t>() != 0;
    }
  }
  const auto cells = r.get<std::uint32_t>();
  const auto bytes = r.get<std::uint32_t>();
  if (!r.good() || cells > kMaxCount || bytes > static_cast<std::uint64_t>(cells) * kMostCellBytes) return false;
  std::string record;
  r.bytes(record, bytes);
  if (!r.good() || !decodeEnvelopeCells(record, cells, d.envelope)) return false;
  const auto nets = r.get<std::uint32_t>();
  if (!r.good() || nets > kMaxCount) return false;
  d.flewOver.resize(nets);
  for (char& f : d.flewOver) f = r.get<std::uint8_t>() != 0 ? 1 : 0;
  return r.good();
}

// The rock a track was dropped as: its draw's rock type scaled, else the
// project's rock.
RockBody rockOf(const Project& p, const RockDraw* d) {
  const DrawState& ds = p.run.draws;
  if (d && d->rockType >= 1 && static_cast<size_t>(d->rockType) <= ds.bodies.size())
    return scaledBody(ds.bodies[static_cast<size_t>(d->rockType) - 1], d->scale);
  return p.run.rock;
}

bool sameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

// The track of the read columns x, y, vx, vy, w, vabs, ke. The file holds
// vabs and ke, which the track derives from the others and the rock: a file
// whose values are not those is refused rather than read with others.
bool trackFromColumns(const std::array<std::vector<float>, 7>& c, const RockBody& rock, RockTrack& t) {
  const size_t n = c[0].size();
  const StepColumns to = t.resize(n, rock.rockmass, rock.rockinertia);
  float* out[] = {to.x, to.y, to.vx, to.vy, to.w};
  for (size_t i = 0; i < 5; ++i) std::copy(c[i].begin(), c[i].end(), out[i]);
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
    if (gathered && !spill.next(cells)) return false;
    putDigest(w, res.digest(k), gathered ? &cells : nullptr);
    if (header.draws) {
      const RockDraw& d = p.rockdraws[static_cast<size_t>(k) - 1];
      w.put<std::int32_t>(d.source);
      w.put<std::int32_t>(d.rockType);
      w.put(d.scale);
      w.put(d.mass);
      for (float v : {d.x0, d.y0, d.vx0, d.vy0, d.w0}) w.put(v);
    }
  }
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

bool readRunDataHeader(std::istream& in, RunDataHeader& h, std::string& error) {
  Reader r(in);
  if (!r.literal(kMagic)) {
    error = "is not run data of this program";
    return false;
  }
  h.version = r.get<std::uint32_t>();
  if (!r.good()) {
    error = "is cut off";
    return false;
  }
  if (h.version != kRunDataVersion) {
    error = "holds run data of version " + std::to_string(h.version) + "; this program merges version " +
            std::to_string(kRunDataVersion);
    return false;
  }
  h.program = r.text();
  h.fresh = r.get<std::uint8_t>() != 0;
  h.project = r.text();
  h.projectSha256 = r.text();
  h.projectBytes = r.text();
  const auto edits = r.get<std::uint32_t>();
  h.edits.clear();
  for (std::uint32_t i = 0; i < edits && r.good(); ++i) h.edits.push_back(r.text());
  h.confirm = r.get<std::uint8_t>() != 0;
  h.seeded = r.get<std::uint8_t>() != 0;
  h.seed = r.get<std::uint64_t>();
  h.perRockStreams = r.get<std::uint8_t>() != 0;
  h.firstRock = r.get<std::int32_t>();
  h.rocksAsked = r.get<std::int32_t>();
  h.rocksDone = r.get<std::int32_t>();
  h.npoints = r.get<std::int32_t>();
  h.draws = r.get<std::uint8_t>() != 0;
  if (!r.good()) {
    error = "is cut off";
    return false;
  }
  if (h.firstRock < 1 || h.rocksDone < 0 || h.rocksDone > h.rocksAsked || h.npoints < 0 ||
      h.lastRock() > INT32_MAX) {
    error = "holds a rock range that cannot be";
    return false;
  }
  return true;
}

bool readRunDataRocks(std::istream& in, const RunDataHeader& h, Project& p, int offset, std::string& error,
                      std::int64_t keepTracks) {
  Reader r(in);
  RockResults& res = p.results;
  if (h.npoints != res.points() || offset + h.rocksDone > res.rocks() ||
      (h.draws && p.rockdraws.size() < static_cast<size_t>(offset + h.rocksDone))) {
    error = "does not fit the project's run (its rock has another outline)";
    return false;
  }
  std::array<std::vector<float>, 7> columns;  // x, y, vx, vy, w, vabs, ke of one rock
  for (int i = 1; i <= h.rocksDone && r.good(); ++i) {
    const int k = offset + i;
    const auto n = r.get<std::int16_t>();
    res.nsteps(k) = n;
    res.endmode(k) = r.get<std::int16_t>();
    res.endreason(k) = r.get<std::int16_t>();
    for (int j = 1; j <= h.npoints; ++j) res.xrockfinal(j, k) = r.get<float>();
    for (int j = 1; j <= h.npoints; ++j) res.yrockfinal(j, k) = r.get<float>();
    const bool hasTrack = r.get<std::uint8_t>() != 0 && n >= 0;
    if (hasTrack)
      for (std::vector<float>& c : columns) r.floats(c, static_cast<size_t>(n) + 1);
    RockDigest& d = res.digest(k);
    if (!getDigest(r, d)) break;
    const bool binsFit = std::all_of(d.envelope.begin(), d.envelope.end(), [&](const EnvelopeCell& c) {
      return c.bin >= 0 && c.bin < res.layout.envelopeBins;
    });
    if (d.made && (d.passages.size() != res.layout.xpoints.size() || d.flewOver.size() != res.layout.nets.size() ||
                   !binsFit)) {
      error = "does not fit the project's run (its analysis points or nets are others)";
      return false;
    }
    // The rocks come in order, so their cells go straight to the gather.
    gatherEnvelope(res, k);
    if (h.draws) {
      RockDraw& d = p.rockdraws[static_cast<size_t>(k) - 1];
      d.source = r.get<std::int32_t>();
      d.rockType = r.get<std::int32_t>();
      d.scale = r.get<double>();
      d.mass = r.get<double>();
      for (float* v : {&d.x0, &d.y0, &d.vx0, &d.vy0, &d.w0}) *v = r.get<float>();
    }
    if (hasTrack && r.good()) {
      const RockBody body = rockOf(p, h.draws ? &p.rockdraws[static_cast<size_t>(k) - 1] : nullptr);
      RockTrack t;
      if (!trackFromColumns(columns, body, t)) {
        error = "does not fit the project's run (the speeds or energies of rock " + std::to_string(k) +
                " do not follow from its steps and its rock's mass and moment of inertia)";
        return false;
      }
      if (k <= keepTracks) res.track(k) = std::move(t);
    }
  }
  const auto count = r.get<std::uint32_t>();
  std::vector<NetEvent>& events = p.design.netLog.events;
  for (std::uint32_t i = 0; i < count && r.good(); ++i) {
    NetEvent e;
    e.rock = offset + r.get<std::int32_t>();
    e.net = r.get<std::int32_t>();
    e.outcome = static_cast<NetEvent::Outcome>(r.get<std::int32_t>());
    e.height = r.get<float>();
    e.energy = r.get<float>();
    e.fromStartSide = r.get<std::uint8_t>() != 0;
    events.push_back(e);
  }
  if (!r.good() || !r.literal(kEnd)) {
    error = "is cut off (the run data ends before its last rock)";
    return false;
  }
  return true;
}

}  // namespace cragwend
