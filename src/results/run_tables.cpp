// Per-rock tables; see run_tables.h.
#include "results/run_tables.h"

#include <algorithm>
#include <charconv>

#include "model/rock_results.h"

namespace cragwend {

std::string shortestText(float v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string rocksCsv(const RockResults& res, int rocks) {
  rocks = std::clamp(rocks, 0, res.rocks());
  std::string out = "rock,endmode,nsteps,xfinal,yfinal\n";
  for (int k = 1; k <= rocks; ++k) {
    const int n = res.nsteps(k);
    out += std::to_string(k) + "," + std::to_string(res.endmode(k)) + "," + std::to_string(n) + ",";
    if (n >= 0) out += shortestText(res.xhist(n, k)) + "," + shortestText(res.yhist(n, k));
    else out += ",";
    out += "\n";
  }
  return out;
}

std::string trajectoriesCsv(const RockResults& res, int rocks) {
  rocks = std::clamp(rocks, 0, res.rocks());
  std::string out = "rock,step,x,y,vx,vy,w,vabs,ke\n";
  for (int k = 1; k <= rocks; ++k) {
    const RockTrack& t = res.track(k);
    for (size_t s = 0; s < t.x.size(); ++s) {
      out += std::to_string(k) + "," + std::to_string(s);
      for (const auto* v : {&t.x, &t.y, &t.vx, &t.vy, &t.w, &t.vabs, &t.ke}) out += "," + shortestText((*v)[s]);
      out += "\n";
    }
  }
  return out;
}

}  // namespace cragwend
