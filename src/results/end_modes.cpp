// End modes of the last run; see end_modes.h.
#include "results/end_modes.h"

#include <algorithm>

#include "model/rock_results.h"
#include "model/run_outcome.h"

namespace cragwend {

namespace {

std::string rocksText(int n) { return std::to_string(n) + (n == 1 ? " rock" : " rocks"); }

}  // namespace

EndModeCounts countEndModes(const RockResults& results, int rocks, int nnets, const std::vector<NetEvent>& events) {
  EndModeCounts c;
  c.caught.assign(static_cast<size_t>(std::max(0, nnets)), 0);
  rocks = std::clamp(rocks, 0, results.rocks());
  // The net that caught each rock, 0 for none.
  std::vector<int> caughtBy(static_cast<size_t>(rocks) + 1, 0);
  for (const NetEvent& e : events)
    if (e.outcome == NetEvent::Outcome::Caught && e.rock >= 1 && e.rock <= rocks) caughtBy[static_cast<size_t>(e.rock)] = e.net;
  for (int k = 1; k <= rocks; ++k) {
    const int mode = results.endmode(k);
    if (mode != 4 && mode != 5) continue;
    ++c.rocks;
    const int net = caughtBy[static_cast<size_t>(k)];
    if (mode == 5) ++c.abandoned;
    else if (net >= 1 && net <= nnets) ++c.caught[static_cast<size_t>(net - 1)];
    else ++c.stopped;
  }
  return c;
}

std::string endModeText(const EndModeCounts& c) {
  std::string out = std::to_string(c.stopped) + " stopped on the slope";
  for (size_t i = 0; i < c.caught.size(); ++i)
    out += ", " + std::to_string(c.caught[i]) + " caught by net " + std::to_string(i + 1);
  out += ", " + std::to_string(c.abandoned) + " abandoned at the step limit";
  return out;
}

std::string abandonAdvice(const EndModeCounts& c) {
  // More than one in ten, in whole numbers: 10 abandoned > rocks.
  if (c.rocks == 0 || 10 * c.abandoned <= c.rocks) return {};
  return std::to_string(c.abandoned) + " of " + rocksText(c.rocks) +
         " were abandoned at the step limit (more than one in ten): raise \"Max Array Size\" in "
         "Options > Advanced so that they can come to rest.";
}

std::string runStatusText(const RunOutcome& outcome, const EndModeCounts& c, int nit) {
  using S = RunOutcome::Status;
  switch (outcome.status) {
    case S::MissingData: return {};
    case S::Abandoned:
      if (outcome.rocksDone == 0) return "The run did not start: " + outcome.reason + ".";
      return "The run was abandoned after " + rocksText(outcome.rocksDone) + ": " + outcome.reason +
             ". Its results were not summarised.";
    case S::Completed:
    case S::Stopped: break;
  }
  std::string out = outcome.status == S::Stopped
                        ? "Stopped after " + std::to_string(outcome.rocksDone) + " of " + rocksText(nit) + ": "
                        : rocksText(c.rocks) + " dropped: ";
  out += endModeText(c) + ".";
  const std::string advice = abandonAdvice(c);
  if (!advice.empty()) out += " " + advice;
  return out;
}

}  // namespace cragwend
