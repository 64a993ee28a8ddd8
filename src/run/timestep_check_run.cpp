// SPDX-License-Identifier: GPL-3.0-or-later
// The time-step check of a run; see timestep_check_run.h.
#include "run/timestep_check_run.h"

#include <algorithm>
#include <thread>
#include <utility>
#include <vector>

#include "base/number_text.h"
#include "model/project.h"
#include "results/timestep_check.h"
#include "run/gather_inputs.h"
#include "run/parallel_run.h"
#include "run/random_seed.h"
#include "run/run_driver.h"

namespace cragwend {

namespace {

namespace fa = field::frmadvanced;

// The check's project: a copy of the run's inputs that nothing edits, so it
// needs none of the change handling of an open project (previews, presets);
// a preset applied while the copy is made would even change its capacities.
class CheckProject : public Project {
 public:
  explicit CheckProject(Host* host) : Project(host) {}
};

// The check reports to the run's host: its progress, its Stop and its busy
// cursor. The engine's messages are held: a time out would otherwise be
// told once more for every rock.
class CheckHost : public Host {
 public:
  explicit CheckHost(Host& to) : to_(to) {}
  void message(const Message& m) override { held.push_back(m); }
  void setBusy(bool busy) override { to_.setBusy(busy); }
  void setProgressMaximum(int maximum) override { to_.setProgressMaximum(maximum); }
  void setProgressValue(int value) override { to_.setProgressValue(value); }
  void idle() override { to_.idle(); }
  bool stopRequested() override { return to_.stopRequested(); }
  using Host::message;

  std::vector<Message> held;

 private:
  Host& to_;
};

// What a run reads from a project, copied from p, with the run's start.
void copyInputs(const Project& from, Project& to, const RunStart& start) {
  copyRecordInputs(from, to);
  to.sources = from.sources;
  to.sourcesstatus = from.sourcesstatus;
  to.run = from.run;
  to.run.cur = CurrentRock{};
  to.run.contact = start.contact;
  // The comparison reads the rocks' digests only: no full track is kept.
  to.run.keeptracks = 0;
  to.rng = start.rng;
}

}  // namespace

RunStart runStartOf(const Project& p) { return RunStart{p.rng, p.run.contact}; }

RunOutcome dropRocksAs(Project& p, const RunManner& m) {
  return m.threads ? dropRockParallel(p, *m.threads, m.seed) : dropRock(p);
}

RunManner programRunManner(Project& p) {
  if (p.record.checked(field::Form1::Check1)) return {};
  const unsigned cores = std::thread::hardware_concurrency();
  const std::optional<std::uint64_t> seed = randomSeed(p);
  // Without a seed the first run of the program's generator drops the
  // rocks cragwend-run drops; each later one goes on from the generator.
  std::uint64_t drawn = p.rng.draws() == 0 ? UniformRandom::kDefaultSeed : 0;
  if (!seed && drawn == 0)  // 72 bits of three draws, the last 64 kept
    for (int i = 0; i < 3; ++i) drawn = (drawn << 24) | static_cast<std::uint64_t>(p.rng.next() * 16777216.0f);
  if (!seed) p.rng.next();  // the next run has other rocks
  return RunManner{static_cast<int>(std::clamp(cores, 1u, 1024u)), seed.value_or(drawn)};
}

CheckSteps checkSteps(double dt, std::int32_t maxarray) {
  CheckSteps s;
  s.dtText = shortestText(dt / 2);
  const std::int64_t doubled = 2 * static_cast<std::int64_t>(std::max<std::int32_t>(maxarray, 0));
  s.capped = doubled > kLargestCheckMaxArray;
  s.maxarray = static_cast<std::int32_t>(std::min<std::int64_t>(doubled, kLargestCheckMaxArray));
  return s;
}

bool timestepCheckWanted(const Project& p) { return p.record.checked(fa::chktimestep); }

RunOutcome dropAgain(Project& p, const RunStart& start, const RunManner& m, const CheckSteps& steps,
                     DesignRecord& design) {
  CheckHost host(p.host());
  CheckProject q(&host);
  copyInputs(p, q, start);
  q.record.setText(fa::Text9, steps.dtText);
  q.record.setText(fa::Text12, std::to_string(steps.maxarray));
  q.record.setChecked(field::Form1::Check1, 1, false);
  RunOutcome out = dropRocksAs(q, m);
  if (out.reason.empty() && !host.held.empty() && out.status == RunOutcome::Status::Abandoned)
    out.reason = host.held.front().text;
  design = std::move(q.design);
  return out;
}

TimestepCheckOutcome checkTimestep(Project& p, const RunStart& start, const RunManner& m) {
  TimestepCheckOutcome out;
  if (!p.design.available) {
    out.reason = "the run has no design values to compare";
    return out;
  }
  if (p.host().stopRequested()) {
    out.status = TimestepCheckOutcome::Status::Stopped;
    return out;
  }
  const RunSettings& s = p.run.settings;
  const CheckSteps steps = checkSteps(s.dt, s.maxarray);
  DesignRecord design;
  const RunOutcome run = dropAgain(p, start, m, steps, design);
  using S = RunOutcome::Status;
  if (run.status == S::Stopped && run.reason != kNotEnoughMemory) {
    out.status = TimestepCheckOutcome::Status::Stopped;
    return out;
  }
  if (run.status != S::Completed || !design.available) {
    out.reason = run.reason.empty() ? "the rocks could not be dropped again" : run.reason;
    return out;
  }
  TimestepCheck c;
  c.serial = p.design.timestepCheck.serial + 1;
  c.available = true;
  c.dt = s.dt;
  c.halfDt = roundToSingle(fieldValue(steps.dtText));
  c.maxarray = s.maxarray;
  c.checkMaxarray = steps.maxarray;
  c.stepsCapped = steps.capped;
  c.rocks = p.design.endModes.rocks;
  c.values = compareRuns({p.design, c.dt, c.maxarray}, {design, c.halfDt, c.checkMaxarray});
  p.design.timestepCheck = std::move(c);
  out.status = TimestepCheckOutcome::Status::Done;
  return out;
}

CheckedRun dropRockChecked(Project& p, const RunManner& m, const std::function<void()>& beforeCheck) {
  CheckedRun r;
  const RunStart start = runStartOf(p);
  r.run = dropRocksAs(p, m);
  if (r.run.status != RunOutcome::Status::Completed || !timestepCheckWanted(p)) return r;
  if (beforeCheck) beforeCheck();
  r.check = checkTimestep(p, start, m);
  // The progress bar counted the check's rocks; it shows the run's again.
  p.host().setProgressMaximum(p.run.settings.nit);
  p.host().setProgressValue(r.run.rocksDone);
  return r;
}

std::string timestepCheckStatus(const Project& p, const TimestepCheckOutcome& c) {
  switch (c.status) {
    case TimestepCheckOutcome::Status::Done: return timestepSummary(p.design.timestepCheck);
    case TimestepCheckOutcome::Status::Stopped: return "The time-step check was stopped: there is no comparison.";
    case TimestepCheckOutcome::Status::NotMade: return "The time-step check could not be made: " + c.reason + ".";
  }
  return {};
}

}  // namespace cragwend
