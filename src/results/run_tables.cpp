// SPDX-License-Identifier: GPL-3.0-or-later
// Per-rock tables; see run_tables.h. Rows are put together in a reused line
// of text with to_chars and handed to the stream some tens of kilobytes at a
// time, which keeps the millions of rows of a large run cheap.
#include "results/run_tables.h"

#include <algorithm>
#include <charconv>
#include <ostream>
#include <sstream>
#include <string_view>

#include "model/rock_results.h"
#include "model/rock_sources.h"
#include "results/rock_digest.h"
#include "results/end_modes.h"

namespace cragwend {

namespace {

// Text waiting for the stream; written out when it passes kChunk and at the end.
class RowBuffer {
 public:
  explicit RowBuffer(std::ostream& out) : out_(out) { text_.reserve(kChunk + 256); }
  ~RowBuffer() { flush(); }

  void add(std::string_view s) { text_ += s; }
  void add(char c) { text_ += c; }
  // Integers and singles as to_string and shortestText write them.
  template <typename T>
  void number(T v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    text_.append(buf, r.ptr);
  }
  // A time, s, to the 7 significant digits of a single: 20 steps of 0.01 s
  // read 0.2, not the 0.19999999 of the product's shortest form.
  void time(float t) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, t, std::chars_format::general, 7);
    text_.append(buf, r.ptr);
  }
  void endRow() {
    text_ += '\n';
    if (text_.size() >= kChunk) flush();
  }
  void flush() {
    out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
    text_.clear();
  }

 private:
  static constexpr std::size_t kChunk = 1 << 16;
  std::ostream& out_;
  std::string text_;
};

// The time of step s, s, as a single as the model keeps its reals.
float stepTime(int s, float dt) { return static_cast<float>(static_cast<double>(s) * dt); }

}  // namespace

std::string shortestText(float v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

void writeRocksCsv(std::ostream& out, const RockResults& res, int rocks, const RunTableContext& context) {
  rocks = std::clamp(rocks, 0, res.rocks());
  RowBuffer rows(out);
  DigestView view(res, nullptr, context.slope, nullptr);
  // One column set for every project, so that scripts read every rocks.csv alike.
  rows.add("rock,end,net,endmode,nsteps,time_s,x_final_m,y_final_m,max_ke_kj,max_bounce_m");
  rows.add(",source,rock_type,scale,mass_kg,x0_m,y0_m,vx0_m_s,vy0_m_s,w0_rad_s");
  rows.endRow();
  const bool drawn = context.draws && !context.draws->empty();
  RockDraw plain;
  plain.source = plain.rockType = 0;
  plain.scale = 1;
  plain.mass = context.plainMass;
  plain.x0 = context.x0, plain.y0 = context.y0, plain.vx0 = context.vx0, plain.vy0 = context.vy0, plain.w0 = context.w0;
  for (int k = 1; k <= rocks; ++k) {
    const int n = res.nsteps(k);
    const int mode = res.endmode(k);
    const auto ku = static_cast<size_t>(k);
    const int net = mode == 4 && ku < context.caughtBy.size() ? context.caughtBy[ku] : 0;
    rows.number(static_cast<size_t>(context.firstRock - 1 + k));
    rows.add(',');
    if (mode == 4 || mode == 5) rows.add(rockEndKey(rockEnd(res, k, net, context.slope)));
    rows.add(',');
    if (net > 0) rows.number(net);
    rows.add(',');
    rows.number(mode);
    rows.add(',');
    rows.number(n);
    rows.add(',');
    if (n >= 0) {
      rows.time(stepTime(n, context.dt));
      rows.add(',');
      rows.number(finalX(res, k));
      rows.add(',');
      rows.number(finalY(res, k));
      const RockDigest& d = view.of(k);
      rows.add(',');
      rows.number(d.maxKe);
      rows.add(',');
      if (context.slope && d.hasBounce) rows.number(d.maxBounce);
    } else {
      rows.add(",,,,");
    }
    {
      const RockDraw* d = !drawn ? &plain : ku <= context.draws->size() ? &(*context.draws)[ku - 1] : nullptr;
      if (d && (mode == 4 || mode == 5)) {
        for (int v : {d->source, d->rockType}) {
          rows.add(',');
          rows.number(v);
        }
        for (float v : {static_cast<float>(d->scale), static_cast<float>(d->mass), d->x0, d->y0, d->vx0, d->vy0, d->w0}) {
          rows.add(',');
          rows.number(v);
        }
      } else {
        rows.add(",,,,,,,,,");
      }
    }
    rows.endRow();
  }
}

void writeTrajectoriesCsv(std::ostream& out, const RockResults& res, int rocks, float dt, std::int64_t firstRock) {
  rocks = std::clamp(rocks, 0, res.rocks());
  RowBuffer rows(out);
  rows.add("rock,step,t_s,x_m,y_m,vx_m_s,vy_m_s,w_rad_s,vabs_m_s,ke_kj");
  rows.endRow();
  for (int k = 1; k <= rocks; ++k) {
    const RockTrack& t = res.track(k);
    const auto id = static_cast<size_t>(firstRock - 1 + k);
    for (size_t s = 0; s < t.size(); ++s) {
      rows.number(id);
      rows.add(',');
      rows.number(s);
      rows.add(',');
      rows.time(stepTime(static_cast<int>(s), dt));
      for (float v : {t.x()[s], t.y()[s], t.vx()[s], t.vy()[s], t.w()[s], t.vabs(s), t.ke(s)}) {
        rows.add(',');
        rows.number(v);
      }
      rows.endRow();
    }
  }
}

std::string rocksCsv(const RockResults& res, int rocks, const RunTableContext& context) {
  std::ostringstream out;
  writeRocksCsv(out, res, rocks, context);
  return std::move(out).str();
}

std::string trajectoriesCsv(const RockResults& res, int rocks, float dt) {
  std::ostringstream out;
  writeTrajectoriesCsv(out, res, rocks, dt);
  return std::move(out).str();
}

}  // namespace cragwend
