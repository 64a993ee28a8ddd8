// SPDX-License-Identifier: GPL-3.0-or-later
// The run driver; see run_driver.h.
//
// The mode loop calls the mode procedure for the current mode until the
// rock ends; a rock whose last stored step is n leaves the modes with step
// = n + 1 and the loop with n + 2, and stores steps 0 to n.
#include "run/run_driver.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>
#include <vector>

#include "base/number_text.h"
#include "editors/sources_editor.h"
#include "engine/motion_modes.h"
#include "engine/slope_geometry.h"
#include "model/project.h"
#include "results/design_summary.h"
#include "results/envelope_gather.h"
#include "results/rock_digest.h"
#include "results/run_plot.h"
#include "results/summary.h"
#include "run/gather_inputs.h"
#include "run/memory_check.h"
#include "run/project_sink.h"
#include "run/random_seed.h"
#include "run/rock_draws.h"

namespace cragwend {

namespace {

namespace fa = field::frmadvanced;

struct BusyCursor {
  explicit BusyCursor(Host& h) : host(h) { host.setBusy(true); }
  ~BusyCursor() { host.setBusy(false); }
  Host& host;
};

// The step arrays of the next rock, 0..maxarray, every entry zero. The
// engine writes a rock's steps at indices up to its step counter only, and
// the counter only grows during a rock, so arrays left by the rock before,
// already of this size, hold nothing beyond 0..step: zeroing those entries
// gives the same arrays as re-creating them, without clearing all maxarray
// entries for every rock.
template <class T>
void clearSteps(BoundedArray<T>& a, int32 maxarray, int used) {
  if (used < 0 || a.lo() != 0 || a.hi() != maxarray) {
    a.redim(0, maxarray);
    return;
  }
  for (int s = 0; s <= std::min<int>(used, maxarray); ++s) a(s) = T{};
}

void sizeRockArrays(CurrentRock& c, int32 maxarray) {
  const int used = c.step;
  clearSteps(c.contactstep, maxarray, used);
  for (auto* a : {&c.vystep, &c.vxstep, &c.wstep, &c.xstep, &c.ystep}) clearSteps(*a, maxarray, used);
}

void drawActiveNets(Project& p) {
  const AnalysisAndNets& t = p.run.targets;
  for (int i = 1; i <= t.nnets; ++i)
    p.surfaces.Form1_Picture1.line(t.xnetbase(i), t.ynetbase(i), t.xnettop(i), t.ynettop(i), colour::black);
}

}  // namespace

// Starts a rock: step arrays, start state, nets, slope geometry, working copies.
void startRock(RunState& r) {
  CurrentRock& c = r.cur;
  sizeRockArrays(c, r.settings.maxarray);
  c.xstep(0) = r.start.xinitial;
  c.ystep(0) = r.start.yinitial;
  for (int i = 1; i <= r.targets.nnets; ++i) r.targets.nethit(i) = 0;
  computeSlopeGeometry(r.slope);
  for (int j = 1; j <= r.rock.nrockpoints && j <= kPolygonCapacity; ++j) {
    r.rock.xrockrot(j) = r.rock.xrock(j);
    r.rock.yrockrot(j) = r.rock.yrock(j);
    r.rock.vertexangle(j) = r.rock.vertexangle0(j);
  }
  c.step = 0;
  c.vxstep(0) = r.start.vxinitial;
  c.vystep(0) = r.start.vyinitial;
  c.wstep(0) = r.start.winitial;
  c.mode = 1;
  c.endreason = kNotAbandoned;
}

// The mode loop. The modes advance the step index themselves and hand a
// step on to each other part way through; a rock that ends leaves the
// index one past its last stored step, and the loop adds 1 as the rock's
// end, so that nsteps = step - 2 is that last step. False when the step
// index overflows its 16-bit variable.
bool runModes(EngineContext& ctx) {
  CurrentRock& c = ctx.run.cur;
  for (;;) {
    switch (c.mode) {
      case 1: flightmode(ctx); break;
      case 2: rollmode(ctx); break;
      case 3: slidemode(ctx); break;
      default:
        if (c.step >= 32767) return false;
        c.step = static_cast<int16>(c.step + 1);
        return true;
    }
  }
}

std::int64_t lastKeptTrack(std::int64_t keeptracks, std::int64_t lastRock) {
  if (keeptracks >= 0) return keeptracks;
  return lastRock <= 32767 ? lastRock : kDefaultKeptTracks;
}

namespace {

// Rocks 1..keptTracks(r) of the run, counted from its first rock, keep
// their tracks.
int keptTracks(const RunState& r) {
  const std::int64_t first = r.firstrock;
  const std::int64_t held = lastKeptTrack(r.keeptracks, first + r.settings.nit - 1) - first + 1;
  return static_cast<int>(std::clamp<std::int64_t>(held, 0, r.settings.nit));
}

bool keepsTrack(const RunState& r, int k) { return k <= keptTracks(r); }

}  // namespace

std::uint64_t storedRockCharge(const RunState& r, int k) {
  const int n = r.cur.step - 2;
  // A digest's envelope cells are gathered when the rock ends
  // (envelope_gather.h): the gather holds per bin what the table needs.
  return rockMemoryCharge(keepsTrack(r, k) ? n : -1) + sizeof(RockDigest);
}

void storeRockResults(RunState& r, RockResults& res, int k) {
  CurrentRock& c = r.cur;
  const int n = c.step - 2;
  res.nsteps(k) = static_cast<int16>(n);
  r.contact.nbounces = 0;
  // A track not kept is made on the side, for the digest only, and its
  // arrays reused by the thread's next rock.
  thread_local RockTrack passing;
  RockTrack& t = keepsTrack(r, k) ? res.track(k) : passing;
  // vabs and ke follow from these and the rock's mass and inertia (rock_results.h).
  const size_t count = n >= 0 ? static_cast<size_t>(n) + 1 : 0;
  const StepColumns to = t.resize(count, r.rock.rockmass, r.rock.rockinertia);
  for (int s = 0; s <= n; ++s) {
    const auto i = static_cast<size_t>(s);
    to.vy[i] = c.vystep(s);
    to.vx[i] = c.vxstep(s);
    to.w[i] = c.wstep(s);
    to.x[i] = c.xstep(s);
    to.y[i] = c.ystep(s);
  }
  // A rock of fewer entries than the run's largest (rock types of other
  // shapes) repeats its closing entry: the vertex arrays beyond its own
  // still hold the outline of the rock dropped before it on this thread.
  const int own = std::clamp<int>(r.rock.nrockpoints, 1, res.points() > 0 ? res.points() : 1);
  for (int j = 1; j <= res.points(); ++j) {
    const int from = std::min(j, own);
    res.xrockfinal(j, k) = c.xvertex.at_or_zero(from);
    res.yrockfinal(j, k) = c.yvertex.at_or_zero(from);
  }
  digestTrack(t, n, res.layout, res.digest(k));
  // Last: a rock counts as stored by its end mode, and a digest that could
  // not be made (out of memory) leaves the rock not stored.
  res.endmode(k) = c.mode;
  res.endreason(k) = c.mode == 5 ? c.endreason : static_cast<int16>(kNotAbandoned);
}

void storeRock(RunState& r, RockResults& res, int k) {
  storeRockResults(r, res, k);
  gatherEnvelope(res, k);
}

bool readRunSettings(Project& p) {
  RunSettings& s = p.run.settings;
  const ProjectRecord& r = p.record;
  if (p.run.rockcount > 0) {
    s.nit = p.run.rockcount;
  } else {
    auto nit = roundToInt16(r.value(field::Form1::Text24));
    if (!nit) return false;
    s.nit = *nit;
  }
  auto maxarray = roundToInt32(r.value(fa::Text12));
  if (!maxarray) return false;
  s.maxarray = *maxarray;
  for (const SingleSetting& setting : kSingleSettings) s.*setting.value = roundToSingle(r.value(setting.field));
  s.animate = r.checked(field::Form1::Check1) ? 1 : 0;
  return true;
}

bool testCompleteness(Project& p) {
  bool complete = true;
  for (int i = 1; i <= 7; ++i) {
    p.views.frmmissingdata.Check[static_cast<size_t>(i)] = p.datastatus(i) == kConfirmed;
    complete = complete && p.datastatus(i) == kConfirmed;
  }
  return complete;
}

// The sources and rock populations: confirmed, still valid on the gathered
// slope, and their bodies built. Nothing to do for a project without them.
bool prepareSourcesAndRocks(Project& p, std::string& reason) {
  const std::uint64_t seed = randomSeed(p).value_or(UniformRandom::kDefaultSeed);
  if (!p.sources.empty()) {
    if (p.sourcesstatus != kConfirmed) {
      p.host().message("The sources and rocks have not been confirmed: press OK in \"Sources and rocks\"");
      reason = "the sources and rocks are not confirmed";
      return false;
    }
    const Verdict v = checkSourcesAndRocks(p.sources, p.run.slope);
    if (!v.done) {
      show(p.host(), v);
      reason = "the sources and rocks do not fit the slope";
      return false;
    }
  }
  std::string error;
  if (!prepareDraws(p.run, p.sources, seed, error)) {
    p.host().message(error);
    reason = error;
    return false;
  }
  return true;
}

namespace {

bool refuseRun(Project& p, const Verdict& v, std::string& reason) {
  show(p.host(), v);
  reason = v.message.text;
  return false;
}

// The steps of prepareRun that size arrays; a failed allocation throws.
bool sizeRun(Project& p, std::string& reason, int threads, MemoryBudget* budget) {
  RunState& r = p.run;
  const int npoints = std::max<int>(r.rock.nrockpoints, r.draws.maxpoints);
  const std::uint64_t needed = runMemoryNeeded(r.settings.nit, r.settings.maxarray, npoints, threads);
  const std::uint64_t available = memoryAvailable();
  if (needed > available) return refuseRun(p, Verdict::refuse(kNotEnoughMemory), reason);
  if (budget) budget->reset(resultsBudget(available, needed));
  // Places for the tracks the run keeps.
  p.results.reset(r.settings.nit, npoints, keptTracks(r));
  p.results.layout = makeDigestLayout(analysisXs(r.targets), &r.slope, netLines(r.targets));
  p.rockdraws.assign(r.draws.active ? static_cast<size_t>(r.settings.nit) : 0, RockDraw{});
  for (auto* a : {&r.cur.xvertexprev, &r.cur.xvertex, &r.cur.yvertexprev, &r.cur.yvertex,
                  &r.cur.xrockrotprev, &r.cur.yrockrotprev})
    a->redim(1, npoints);
  return true;
}

}  // namespace

bool prepareRun(Project& p, std::string& reason, int threads, MemoryBudget* budget) {
  if (!applyRandomSeed(p, reason)) return false;
  p.design.netLog = NetEventLog{};
  if (const Verdict v = gatherInputs(p); !v.done) return refuseRun(p, v, reason);
  if (!readRunSettings(p)) {
    reason = "NIT or Max Array Size does not fit its variable";
    return false;
  }
  if (const Verdict v = checkRunSettings(p); !v.done) return refuseRun(p, v, reason);
  RunState& r = p.run;
  if (r.settings.nit < 1) {
    reason = "NIT is below 1";
    return false;
  }
  if (r.settings.maxarray < 0) {
    reason = "Max Array Size is below 0";
    return false;
  }
  if (!prepareSourcesAndRocks(p, reason)) return false;
  // No more threads than rocks hold step arrays.
  threads = std::clamp(threads, 1, r.settings.nit);
  try {
    if (!sizeRun(p, reason, threads, budget)) return false;
  } catch (const std::bad_alloc&) {
    p.results.reset(0, 0);
    return refuseRun(p, Verdict::refuse(kNotEnoughMemory), reason);
  }
  drawSlope(p);
  drawActiveNets(p);
  p.host().setProgressMaximum(r.settings.nit);
  return true;
}

namespace {

// The rocks of a run one after the other. False when the step index of a
// rock overflowed; outOfMemory is set when the next rock's results could
// not be had, the rocks stored before it kept.
bool dropEveryRock(Project& p, ProjectEngine& engine, MemoryBudget& budget, RunOutcome& out, bool& outOfMemory) {
  RunState& r = p.run;
  // A drawn rock replaces the window's rock and start for its own run only;
  // they are the window's again however the loop ends.
  struct Restore {
    RunState& r;
    const RockBody rock;
    const StartState start;
    ~Restore() {
      if (r.draws.active) r.rock = rock, r.start = start;
    }
  } restore{r, r.rock, r.start};
  // 64-bit, so that the loop ends after a last rock of 2147483647.
  for (std::int64_t rock = 1; rock <= r.settings.nit; ++rock) {
    const int k = static_cast<int>(rock);
    p.design.netLog.rock = k;
    try {
      if (r.draws.active) p.rockdraws[static_cast<size_t>(k) - 1] = setUpDrawnRock(r, p.rng, k);
      startRock(r);
      if (!runModes(engine.ctx)) return false;
      if (!budget.take(storedRockCharge(r, k))) {
        outOfMemory = true;
        return true;
      }
      storeRock(p.run, p.results, k);
    } catch (const std::bad_alloc&) {
      outOfMemory = true;
      return true;
    }
    out.rocksDone = k;
    p.host().setProgressValue(k);
    if (k < r.settings.nit && p.host().stopRequested()) {
      out.status = RunOutcome::Status::Stopped;
      break;
    }
  }
  return true;
}

}  // namespace

void endRunWithoutMemory(Project& p, RunOutcome& out) {
  // What the run held for the rock it could not finish goes first, so that
  // the message and the summaries have room.
  p.run.cur = CurrentRock{};
  out.status = RunOutcome::Status::Stopped;
  out.reason = kNotEnoughMemory;
  p.host().message(Message{kNotEnoughMemory, {}, false});
}

void finishRun(Project& p, RunOutcome& out, int threads) {
  try {
    // The run plot and the analysis-point summary read the results and
    // write only their own parts, as the design summary's parts do.
    std::vector<Task> alongside;
    if (p.drawsRunPlot) alongside.push_back([&p] { redrawRunPlot(p); });
    for (Task& t : analysisSummaryTasks(p)) alongside.push_back(std::move(t));
    summariseDesign(p, threads, alongside);
  } catch (const std::bad_alloc&) {
    if (out.reason != kNotEnoughMemory) endRunWithoutMemory(p, out);
  }
}

RunOutcome dropRock(Project& p) {
  RunOutcome out;
  if (!testCompleteness(p)) {
    out.status = RunOutcome::Status::MissingData;
    return out;
  }

  bool outOfMemory = false;
  {
    BusyCursor busy(p.host());
    MemoryBudget budget;
    if (!prepareRun(p, out.reason, 1, &budget)) return out;
    ProjectEngine engine(p);
    if (!dropEveryRock(p, engine, budget, out, outOfMemory)) {
      out.reason = "the step index of a rock passed 32767";
      return out;
    }
  }
  if (outOfMemory) endRunWithoutMemory(p, out);
  if (out.status != RunOutcome::Status::Stopped) out.status = RunOutcome::Status::Completed;
  finishRun(p, out);
  return out;
}

}  // namespace cragwend
