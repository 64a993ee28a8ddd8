// Output files and the report of cragwend-run; see output.h.
//
// The files are the results export's (results_export.h), the same that the
// program's "Export results..." writes: rocks.csv and trajectories.csv, the
// summary, run-out and design tables, and the pictures.
#include "output.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "model/project.h"
#include "numbers.h"
#include "results/end_modes.h"
#include "results/results_export.h"

namespace cragwend::run {

namespace {

namespace fs = std::filesystem;

}  // namespace

bool writeRunFiles(Project& p, const std::string& folder, std::string& error) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    error = "the folder " + folder + " could not be made: " + ec.message();
    return false;
  }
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
  if (p.design.available) {
    out << "end modes: " << endModeText(p.design.endModes) << "\n";
    const std::string advice = abandonAdvice(p.design.endModes);
    if (!advice.empty()) out << "advice: " << advice << "\n";
  }
  return out.str();
}

}  // namespace cragwend::run
