// SPDX-License-Identifier: GPL-3.0-or-later
// End modes of the last run; see end_modes.h.
#include "results/end_modes.h"

#include <algorithm>

#include "model/rock_results.h"
#include "model/run_outcome.h"
#include "model/run_state.h"
#include "results/rock_digest.h"

namespace cragwend {

namespace {

// Turns the stored end mode of each dropped rock into one RockEnd, tallies those, and words the
// tallies for the user. countEndModes first has caughtByNet map rocks to nets from the logged
// events, then asks rockEnd for the kind of end of each rock. endModeText and abandonAdvice read
// only the finished counts, and runStatusText joins their texts behind an opening that depends on
// the run's outcome. Rock and net numbers start at 1 throughout, with net 0 meaning that no net
// caught the rock.
std::string rocksText(int n) { return std::to_string(n) + (n == 1 ? " rock" : " rocks"); }

// The whole profile is scanned because an overhanging slope need not have its extreme x at its
// first or last point: with x = 0, 12, 10 the range is 0 to 12, so 11 is inside. Without two
// usable points there is no range to leave, and the answer is false.
bool outsideProfile(const SlopeState& s, float x) {
  if (s.nslopepoints < 2 || !s.xslope.has(1) || !s.xslope.has(s.nslopepoints)) return false;
  float lo = s.xslope(1), hi = s.xslope(1);
  for (int i = 2; i <= s.nslopepoints; ++i) {
    lo = std::min(lo, s.xslope(i));
    hi = std::max(hi, s.xslope(i));
  }
  // Strict comparisons keep a rock exactly on an end inside; a NaN x also counts as inside, so the
  // stored end reason then decides.
  return x < lo || x > hi;
}

}  // namespace

// Any mode but 5 is taken as a rock at rest, so callers filter out undropped rocks first.
RockEnd rockEnd(const RockResults& r, int k, int caughtBy, const SlopeState* slope) {
  const int n = r.nsteps(k);
  if (r.endmode(k) != 5) return caughtBy > 0 ? RockEnd::Caught : RockEnd::Stopped;
  // Position outranks the stored reason: a rock that ran out of time beyond the ends counts as
  // having left the profile. With a null slope only the stored reason is used.
  if (slope && n >= 0 && outsideProfile(*slope, finalX(r, k))) return RockEnd::LeftProfile;
  switch (r.endreason(k)) {
    case kStepIndexOut: return RockEnd::StepIndex;
    case kNumericalFault: return RockEnd::NumericalFault;
    case kLeftProfile: return RockEnd::LeftProfile;
    default: return RockEnd::TimeOut;
  }
}

const char* rockEndKey(RockEnd e) {
  switch (e) {
    case RockEnd::Stopped: return "stopped";
    case RockEnd::Caught: return "caught";
    case RockEnd::TimeOut: return "time_out";
    case RockEnd::StepIndex: return "step_index_ran_out";
    case RockEnd::NumericalFault: return "numerical_fault";
    case RockEnd::LeftProfile: return "left_profile";
  }
  return "";
}

// endModeText puts a count directly before these phrases, so each must read well after a number.
const char* rockEndText(RockEnd e) {
  switch (e) {
    case RockEnd::Stopped: return "stopped on the slope";
    case RockEnd::Caught: return "caught by a net";
    case RockEnd::TimeOut: return "abandoned: time out";
    case RockEnd::StepIndex: return "abandoned: the step index ran out";
    case RockEnd::NumericalFault: return "abandoned: a numerical fault";
    case RockEnd::LeftProfile: return "left the profile";
  }
  return "";
}

std::vector<int> caughtByNet(const std::vector<NetEvent>& events, int rocks) {
  // One extra element lets rock numbers index directly; element 0 stays unused.
  std::vector<int> caughtBy(static_cast<size_t>(std::max(0, rocks)) + 1, 0);
  for (const NetEvent& e : events)
    if (e.outcome == NetEvent::Outcome::Caught && e.rock >= 1 && e.rock <= rocks) caughtBy[static_cast<size_t>(e.rock)] = e.net;
  // When a rock has several Caught events, the last in the log wins.
  return caughtBy;
}

EndModeCounts countEndModes(const RockResults& results, int rocks, int nnets, const std::vector<NetEvent>& events,
                            const SlopeState* slope) {
  EndModeCounts c;
  c.caught.assign(static_cast<size_t>(std::max(0, nnets)), 0);
  // Keeps the loop within the stored results; a negative count becomes 0.
  rocks = std::clamp(rocks, 0, results.rocks());
  const std::vector<int> caughtBy = caughtByNet(events, rocks);
  for (int k = 1; k <= rocks; ++k) {
    const int mode = results.endmode(k);
    if (mode != 4 && mode != 5) continue;
    ++c.rocks;
    // A net number beyond nnets becomes 0, so that rock counts as stopped and never indexes past
    // c.caught.
    const int net = caughtBy[static_cast<size_t>(k)] >= 1 && caughtBy[static_cast<size_t>(k)] <= nnets
                        ? caughtBy[static_cast<size_t>(k)]
                        : 0;
    // An abandoned rock is passed net 0, whatever the events say. Stopped, caught and abandoned
    // therefore add up to c.rocks.
    const RockEnd end = rockEnd(results, k, mode == 4 ? net : 0, slope);
    ++c.ends[static_cast<size_t>(end)];
    if (mode == 5) ++c.abandoned;
    else if (net > 0) ++c.caught[static_cast<size_t>(net - 1)];
    else ++c.stopped;
  }
  return c;
}

std::string endModeText(const EndModeCounts& c) {
  std::string out = std::to_string(c.stopped) + " stopped on the slope";
  for (size_t i = 0; i < c.caught.size(); ++i)
    out += ", " + std::to_string(c.caught[i]) + " caught by net " + std::to_string(i + 1);
  if (c.abandoned == 0) out += ", 0 abandoned";
  // For example, 7 stopped, 2 caught by the only net and 1 timed out give "7 stopped on the slope,
  // 2 caught by net 1, 1 abandoned: time out".
  for (RockEnd e : {RockEnd::TimeOut, RockEnd::StepIndex, RockEnd::NumericalFault, RockEnd::LeftProfile})
    if (c.of(e) > 0) out += ", " + std::to_string(c.of(e)) + " " + rockEndText(e);
  return out;
}

std::string abandonAdvice(const EndModeCounts& c) {
  std::vector<std::string> said;
  const int timeOut = c.of(RockEnd::TimeOut);
  // More than one in ten, in whole numbers: 10 timed out > rocks.
  if (c.rocks > 0 && 10 * timeOut > c.rocks)
    said.push_back(std::to_string(timeOut) + " of " + rocksText(c.rocks) +
                   " ran out of steps (more than one in ten): raise \"Max Array Size\" in Options > Advanced so "
                   "that they can come to rest.");
  // From here on a single rock is enough to give advice, unlike the share needed for time outs.
  if (const int n = c.of(RockEnd::StepIndex); n > 0)
    said.push_back(rocksText(n) + " used every step the step index can count (32767): \"Max Array Size\" cannot "
                   "help; a larger \"Time Increment\" lets them come to rest in fewer steps.");
  if (const int n = c.of(RockEnd::NumericalFault); n > 0)
    said.push_back(rocksText(n) + (n == 1 ? " was" : " were") +
                   " abandoned for a numerical fault (an impossible value on the way): check the start position, "
                   "the rock's shape and size, the coefficients and the time increment.");
  if (const int n = c.of(RockEnd::LeftProfile); n > 0)
    said.push_back(rocksText(n) + " left the profile past its ends: extend the slope so that the rocks stay on it.");
  std::string out;
  for (const std::string& s : said) out += (out.empty() ? "" : " ") + s;
  return out;
}

std::string runStatusText(const RunOutcome& outcome, const EndModeCounts& c, int nit) {
  using S = RunOutcome::Status;
  switch (outcome.status) {
    case S::MissingData: return {};
    case S::Abandoned:
      // Both abandoned cases return before the counts are read.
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
