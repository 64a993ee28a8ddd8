// Output files and the report of cragwend-run; see output.h.
//
// rocks.csv has one row per rock: its end mode, its last stored step and the
// position of its reference point at that step (empty when the rock stored
// no step). trajectories.csv has one row per stored step of every rock.
// Values are the shortest decimals that read back as the same single.
#include "output.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "files/file_io.h"
#include "model/project.h"
#include "results/results_export.h"
#include "numbers.h"

namespace cragwend::run {

namespace {

namespace fs = std::filesystem;

std::string rocksCsv(const RockResults& res, int rocks) {
  std::string out = "rock,endmode,nsteps,xfinal,yfinal\n";
  for (int k = 1; k <= rocks; ++k) {
    const int n = res.nsteps(k);
    out += std::to_string(k) + "," + std::to_string(res.endmode(k)) + "," + std::to_string(n) + ",";
    if (n >= 0) out += shortest(res.xhist(n, k)) + "," + shortest(res.yhist(n, k));
    else out += ",";
    out += "\n";
  }
  return out;
}

std::string trajectoriesCsv(const RockResults& res, int rocks) {
  std::string out = "rock,step,x,y,vx,vy,w,vabs,ke\n";
  for (int k = 1; k <= rocks; ++k) {
    const RockTrack& t = res.track(k);
    for (size_t s = 0; s < t.x.size(); ++s) {
      out += std::to_string(k) + "," + std::to_string(s);
      for (const auto* v : {&t.x, &t.y, &t.vx, &t.vy, &t.w, &t.vabs, &t.ke}) out += "," + shortest((*v)[s]);
      out += "\n";
    }
  }
  return out;
}

}  // namespace

bool writeRunFiles(Project& p, const std::string& folder, std::string& error) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    error = "the folder " + folder + " could not be made: " + ec.message();
    return false;
  }
  const int rocks = p.results.rocks();
  const std::pair<const char*, std::string> files[] = {{"rocks.csv", rocksCsv(p.results, rocks)},
                                                       {"trajectories.csv", trajectoriesCsv(p.results, rocks)}};
  for (const auto& [name, text] : files) {
    const std::string path = (fs::path(folder) / name).string();
    std::string reason;
    if (!replaceFile(path, text, reason)) {
      error = path + " could not be written: " + reason;
      return false;
    }
  }
  // The summary, the run-out distribution and the pictures, beside them.
  return writeResultsFiles(p, folder, error);
}

std::string runReport(const Project& p, const std::string& source, int rocksDone) {
  const RockResults& res = p.results;
  int stopped = 0, abandoned = 0, minSteps = 0, maxSteps = 0;
  float minX = 0, maxX = 0;
  bool anyX = false;
  for (int k = 1; k <= rocksDone; ++k) {
    if (res.endmode(k) == 4) ++stopped;
    if (res.endmode(k) == 5) ++abandoned;
    const int n = res.nsteps(k);
    minSteps = k == 1 ? n : std::min(minSteps, n);
    maxSteps = k == 1 ? n : std::max(maxSteps, n);
    if (n < 0) continue;
    const float x = res.xhist(n, k);
    minX = anyX ? std::min(minX, x) : x;
    maxX = anyX ? std::max(maxX, x) : x;
    anyX = true;
  }
  std::ostringstream out;
  out << "project: " << source << "\n";
  out << "rocks dropped: " << rocksDone << " of " << p.run.settings.nit << " (" << stopped << " at rest, " << abandoned
      << " abandoned)\n";
  if (rocksDone > 0) out << "last stored step: " << minSteps << " to " << maxSteps << "\n";
  if (anyX) out << "final x of the reference point: " << shortest(minX) << " to " << shortest(maxX) << " m\n";
  return out.str();
}

}  // namespace cragwend::run
