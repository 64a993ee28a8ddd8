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

template <typename Write>
std::string asText(Write write, const RockResults& res, int rocks) {
  std::ostringstream out;
  write(out, res, rocks);
  return std::move(out).str();
}

}  // namespace

std::string shortestText(float v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

void writeRocksCsv(std::ostream& out, const RockResults& res, int rocks) {
  rocks = std::clamp(rocks, 0, res.rocks());
  RowBuffer rows(out);
  rows.add("rock,endmode,nsteps,xfinal,yfinal");
  rows.endRow();
  for (int k = 1; k <= rocks; ++k) {
    const int n = res.nsteps(k);
    rows.number(k);
    rows.add(',');
    rows.number(static_cast<int>(res.endmode(k)));
    rows.add(',');
    rows.number(n);
    rows.add(',');
    if (n >= 0) {
      rows.number(res.xhist(n, k));
      rows.add(',');
      rows.number(res.yhist(n, k));
    } else {
      rows.add(',');
    }
    rows.endRow();
  }
}

void writeTrajectoriesCsv(std::ostream& out, const RockResults& res, int rocks) {
  rocks = std::clamp(rocks, 0, res.rocks());
  RowBuffer rows(out);
  rows.add("rock,step,x,y,vx,vy,w,vabs,ke");
  rows.endRow();
  for (int k = 1; k <= rocks; ++k) {
    const RockTrack& t = res.track(k);
    for (size_t s = 0; s < t.x.size(); ++s) {
      rows.number(k);
      rows.add(',');
      rows.number(s);
      for (const auto* v : {&t.x, &t.y, &t.vx, &t.vy, &t.w, &t.vabs, &t.ke}) {
        rows.add(',');
        rows.number((*v)[s]);
      }
      rows.endRow();
    }
  }
}

std::string rocksCsv(const RockResults& res, int rocks) { return asText(writeRocksCsv, res, rocks); }

std::string trajectoriesCsv(const RockResults& res, int rocks) { return asText(writeTrajectoriesCsv, res, rocks); }

}  // namespace cragwend
