// SPDX-License-Identifier: GPL-3.0-or-later
// The mergeable data of a run; see run_data.h.
#include "results/run_data.h"

#include <bit>
#include <cstring>
#include <istream>
#include <ostream>

#include "model/project.h"
#include "model/rock_results.h"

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
  void floats(const std::vector<float>& v) {
    out_.write(reinterpret_cast<const char*>(v.data()), static_cast<std::streamsize>(v.size() * sizeof(float)));
  }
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

}  // namespace

bool writeRunData(std::ostream& out, const RunDataHeader& header, const Project& p) {
  Writer w(out);
  out.write(kMagic, sizeof kMagic - 1);
  w.put(kRunDataVersion);
  putHeader(w, header);
  const RockResults& res = p.results;
  for (int k = 1; k <= header.rocksDone; ++k) {
    const int n = res.nsteps(k);
    w.put<std::int16_t>(res.nsteps(k));
    w.put<std::int16_t>(res.endmode(k));
    w.put<std::int16_t>(res.endreason(k));
    for (int j = 1; j <= header.npoints; ++j) w.put(res.xrockfinal(j, k));
    for (int j = 1; j <= header.npoints; ++j) w.put(res.yrockfinal(j, k));
    if (n >= 0) {
      const RockTrack& t = res.track(k);
      for (const auto* v : {&t.x, &t.y, &t.vx, &t.vy, &t.w, &t.vabs, &t.ke}) w.floats(*v);
    }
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

bool readRunDataRocks(std::istream& in, const RunDataHeader& h, Project& p, int offset, std::string& error) {
  Reader r(in);
  RockResults& res = p.results;
  if (h.npoints != res.points() || offset + h.rocksDone > res.rocks() ||
      (h.draws && p.rockdraws.size() < static_cast<size_t>(offset + h.rocksDone))) {
    error = "does not fit the project's run (its rock has another outline)";
    return false;
  }
  for (int i = 1; i <= h.rocksDone && r.good(); ++i) {
    const int k = offset + i;
    const auto n = r.get<std::int16_t>();
    res.nsteps(k) = n;
    res.endmode(k) = r.get<std::int16_t>();
    res.endreason(k) = r.get<std::int16_t>();
    for (int j = 1; j <= h.npoints; ++j) res.xrockfinal(j, k) = r.get<float>();
    for (int j = 1; j <= h.npoints; ++j) res.yrockfinal(j, k) = r.get<float>();
    if (n >= 0) {
      RockTrack& t = res.track(k);
      for (auto* v : {&t.x, &t.y, &t.vx, &t.vy, &t.w, &t.vabs, &t.ke}) r.floats(*v, static_cast<size_t>(n) + 1);
    }
    if (h.draws) {
      RockDraw& d = p.rockdraws[static_cast<size_t>(k) - 1];
      d.source = r.get<std::int32_t>();
      d.rockType = r.get<std::int32_t>();
      d.scale = r.get<double>();
      d.mass = r.get<double>();
      for (float* v : {&d.x0, &d.y0, &d.vx0, &d.vy0, &d.w0}) *v = r.get<float>();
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
