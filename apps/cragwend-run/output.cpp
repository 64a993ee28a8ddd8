// SPDX-License-Identifier: GPL-3.0-or-later
// Output files and the report of cragwend-run; see output.h.
//
// The files are the results export's (results_export.h), the same that the
// program's "Export results..." writes: rocks.csv (and trajectories.csv
// when asked for), the summary, run-out and design tables, the pictures and
// the run record run.json.
#include "output.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <sstream>

#include "model/project.h"
#include "numbers.h"
#include "results/end_modes.h"
#include "results/results_export.h"
#include "results/rock_digest.h"
#include "results/run_data.h"
#include "results/run_record.h"
#include "results/timestep_check.h"
#include "run/timestep_check_run.h"

#include <unistd.h>

namespace cragwend::run {

bool writeRunFiles(Project& p, const RunFiles& files, const RunRecord& record, const RunDataHeader& data,
                   std::string& error) {
  ExportOptions e;
  e.trajectories = files.trajectories;
  if (files.pictures && !parsePictureChoice(*files.pictures, e.pictures, error)) return false;
  e.record = record;
  e.folder = files.folder;
  e.extraFiles.emplace_back(kRunDataName, [&](std::ostream& out) { return writeRunData(out, data, p); });
  const bool terminal = ::isatty(STDERR_FILENO) == 1;
  if (terminal)
    e.progress = [](int done, int total, const std::string& name) {
      if (name.empty())
        std::fprintf(stderr, "\rwriting %d of %d files: done\x1b[K\n", done, total);
      else
        std::fprintf(stderr, "\rwriting %d of %d files: %s\x1b[K", done + 1, total, name.c_str());
      std::fflush(stderr);
      return true;
    };
  bool ok = false;
  try {
    ok = writeResultsFiles(p, files.dir, e, error);
  } catch (const std::bad_alloc&) {
    // Several files at once hold more than one: once more, one at a time.
    e.workers = 1;
    ok = writeResultsFiles(p, files.dir, e, error);
  }
  if (const EnvelopeGather& g = p.results.envelopeGather(); !ok && g.spillFailed)
    error += " run-data.bin lacks the rocks' envelope cells: " + g.spillError + ".";
  if (!ok && terminal) std::fputc('\n', stderr);
  return ok;
}

std::string runReport(const Project& p, const std::string& source, int rocksDone) {
  const RockResults& res = p.results;
  int minSteps = 0, maxSteps = 0;
  float minX = 0, maxX = 0;
  bool anyX = false;
  for (int k = 1; k <= rocksDone; ++k) {
    const int n = res.nsteps(k);
    minSteps = k == 1 ? n : std::min(minSteps, n);
    maxSteps = k == 1 ? n : std::max(maxSteps, n);
    if (n < 0) continue;
    // From the digest: a rock whose track was not kept has no steps to read.
    const float x = finalX(res, k);
    minX = anyX ? std::min(minX, x) : x;
    maxX = anyX ? std::max(maxX, x) : x;
    anyX = true;
  }
  std::ostringstream out;
  out << "project: " << source << "\n";
  out << "rocks dropped: " << rocksDone << " of " << p.run.settings.nit << "\n";
  if (rocksDone > 0) out << "last stored step: " << minSteps << " to " << maxSteps << "\n";
  if (anyX) out << "final x of the reference point: " << shortest(minX) << " to " << shortest(maxX) << " m\n";
  if (p.design.available) {
    const EndModeCounts& c = p.design.endModes;
    out << "end modes: " << endModeText(c) << "\n";
    for (int e = 0; e < kRockEnds; ++e)
      out << "  " << rockEndText(static_cast<RockEnd>(e)) << ": " << c.ends[static_cast<size_t>(e)] << "\n";
    const std::string advice = abandonAdvice(p.design.endModes);
    if (!advice.empty()) out << "advice: " << advice << "\n";
  }
  return out.str();
}

std::string timestepReport(const Project& p, const TimestepCheckOutcome& check) {
  if (check.status != TimestepCheckOutcome::Status::Done)
    return "time-step check: " + timestepCheckStatus(p, check) + "\n";
  const TimestepCheck& c = p.design.timestepCheck;
  const bool warns = !movedPercentiles(c).empty();
  return "time-step check: " + timestepCheckLine(c) + "\n" + (warns ? "time-step warning: " : "time-step check: ") +
         timestepVerdict(c, 3) + "\n";
}

}  // namespace cragwend::run
