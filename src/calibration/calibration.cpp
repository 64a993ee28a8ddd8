// SPDX-License-Identifier: GPL-3.0-or-later
// The calibration driver; see calibration.h.
#include "calibration/calibration.h"

#include <algorithm>
#include <filesystem>

#include "calibration/ks_distance.h"
#include "materials/material_library.h"
#include "results/statistics.h"
#include "run/open_project.h"

namespace cragwend {

namespace {

// Both ends of the axis are points, so 241 points make 240 equal steps.
constexpr int kBandPoints = 241;
// Held to each profile on its own: two profiles with two fitted stops each are refused, though
// they have four together.
constexpr int kLeastFitStops = 3;

// Whether the observations' profile name names the project given as file.
bool names(const std::string& profile, const std::string& file) {
  // For the file "data/slope.rox" the names "data/slope.rox", "slope.rox" and "slope" all match;
  // the comparison is exact, so case counts.
  if (profile == file) return true;
  const std::filesystem::path p(file);
  return profile == p.filename().string() || profile == p.stem().string();
}

// The critical value depends on both sample sizes, so it is worked out for each comparison and
// kept beside D.
Distance distance(const std::vector<double>& observed, const std::vector<double>& simulated) {
  Distance d;
  d.observed = static_cast<int>(observed.size());
  d.simulated = static_cast<int>(simulated.size());
  d.d = ksDistance(observed, simulated);
  d.critical = ksCriticalValue(d.observed, d.simulated);
  return d;
}

// A profile's observations from the rows of the file that name it.
ProfileObservations observedOn(const std::vector<const ObservedBlock*>& rows) {
  // One row can add to several sets at once: a stop, a mass and the quantities measured at a
  // passage line.
  ProfileObservations o;
  for (const ObservedBlock* b : rows) {
    if (b->xStop) (b->holdout ? o.holdoutStops : o.fitStops).push_back(*b->xStop);
    if (b->mass) o.masses.push_back(*b->mass);
    // Without the position of a line a passage value has nothing to be compared with, so the rest
    // of the row is passed over.
    if (!b->pointX) continue;
    // Rows share a line only when their x is exactly equal: 25 and 25.0 are one line, 25 and 25.01
    // are two.
    auto line = std::find_if(o.lines.begin(), o.lines.end(), [&](const auto& l) { return l.x == *b->pointX; });
    if (line == o.lines.end()) line = o.lines.insert(o.lines.end(), ProfileObservations::Line{*b->pointX, {}, {}});
    for (PassageQuantity q : kPassageQuantities)
      if (const auto v = passageValue(*b, q)) (b->holdout ? line->holdout : line->fit)[static_cast<size_t>(q)].push_back(*v);
  }
  // evaluate() takes front() and back() of the fitted stops as the least and the greatest, so this
  // order must hold.
  std::sort(o.fitStops.begin(), o.fitStops.end());
  std::sort(o.holdoutStops.begin(), o.holdoutStops.end());
  // PassageFit::line is an index into this sorted order, and fitOf() reads the simulated passages
  // with the same index. Sorting again later would pair measurements with the wrong line.
  std::sort(o.lines.begin(), o.lines.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
  for (auto& line : o.lines)
    for (auto* set : {&line.fit, &line.holdout})
      for (auto& values : *set) std::sort(values.begin(), values.end());
  return o;
}

// Which passage entries arise depends on the observations alone, not on the simulation. So every
// candidate has the same passages in the same order, and runsCsv() can take its columns from the
// first candidate.
ProfileFit fitOf(const ProfileObservations& o, const SimulatedProfile& s) {
  ProfileFit f;
  f.stops = distance(o.fitStops, s.stops);
  if (!o.holdoutStops.empty()) f.holdout = distance(o.holdoutStops, s.stops);
  // With no simulated stops there is no percentile, and 0 is reported instead.
  f.p50 = percentile(s.stops, 50).value_or(0);
  f.p95 = percentile(s.stops, 95).value_or(0);
  for (size_t line = 0; line < o.lines.size(); ++line)
    for (PassageQuantity q : kPassageQuantities) {
      const size_t qi = static_cast<size_t>(q);
      const std::vector<double>& fit = o.lines[line].fit[qi];
      const std::vector<double>& held = o.lines[line].holdout[qi];
      if (fit.empty() && held.empty()) continue;
      PassageFit pf;
      pf.line = line;
      pf.quantity = q;
      const std::vector<double> none;
      // A line the simulation has no entry for is compared with an empty sample instead of being
      // read past the end.
      const std::vector<double>& simulated = line < s.passages.size() ? s.passages[line][qi] : none;
      // With only held-out values the fit gets observed = 0, which accepted(), loss() and the
      // output files test for to leave it out.
      if (!fit.empty()) pf.fit = distance(fit, simulated);
      else pf.fit = Distance{0, 1, 0, static_cast<int>(simulated.size())};  // only held out: no part of the fit
      if (!held.empty()) pf.holdout = distance(held, simulated);
      f.passages.push_back(pf);
    }
  return f;
}

void widenBand(CdfBand& band, const std::vector<double>& stops) {
  for (size_t i = 0; i < band.x.size(); ++i) {
    const double f = empiricalCdf(stops, band.x[i]);
    // The first accepted candidate sets both edges. Started from the zeros of bandOver(), the
    // lower edge could never rise: fractions 0.4 and then 0.6 must give 0.4 to 0.6, not 0 to 0.6.
    if (band.candidates == 0) band.lo[i] = band.hi[i] = f;
    band.lo[i] = std::min(band.lo[i], f);
    band.hi[i] = std::max(band.hi[i], f);
  }
  // Counted after the loop, so that every point of the first candidate still sees zero.
  ++band.candidates;
}

CdfBand bandOver(double x0, double x1) {
  CdfBand b;
  // An axis without length is made 1 m long, so 50 to 50 becomes 50 to 51. Written as a negation,
  // the test also catches a NaN end.
  if (!(x1 > x0)) x1 = x0 + 1;
  // From 0 to 120 the points lie 0.5 apart, and i = 240 gives 120 itself.
  for (int i = 0; i < kBandPoints; ++i) b.x.push_back(x0 + (x1 - x0) * i / (kBandPoints - 1));
  b.lo.assign(b.x.size(), 0);
  b.hi.assign(b.x.size(), 0);
  return b;
}

}  // namespace

// Each distance must pass by itself; a good fit of the stops does not make up for one passage
// quantity at or above its critical value.
bool ProfileFit::accepted() const {
  if (!stops.below()) return false;
  for (const PassageFit& p : passages)
    if (p.fit.observed > 0 && !p.fit.below()) return false;
  return true;
}

// The loss only ranks candidates. With D 0.12 for the stops, 0.20 for a height and a velocity that
// is only held out, it is 0.32; whether that is accepted is settled by accepted().
double ProfileFit::loss() const {
  double sum = stops.d;
  for (const PassageFit& p : passages)
    if (p.fit.observed > 0) sum += p.fit.d;
  return sum;
}

double Candidate::ksD() const {
  double sum = 0;
  for (const ProfileFit& f : profiles) sum += f.stops.d;
  return sum;
}

// Stays empty when no profile holds stops back, which keeps "nothing held out" apart from a
// perfect distance of 0.
std::optional<double> Candidate::holdoutD() const {
  std::optional<double> sum;
  for (const ProfileFit& f : profiles)
    if (f.holdout) sum = sum.value_or(0) + f.holdout->d;
  return sum;
}

const char* identifiedText(ParameterRange::Identified i) {
  return i == ParameterRange::Identified::Yes ? "yes" : i == ParameterRange::Identified::No ? "no" : "not judged";
}

const char* stageText(Candidate::Stage s) {
  return s == Candidate::Stage::Space ? "space" : s == Candidate::Stage::Refine ? "refine" : "scan";
}

bool Calibration::prepare(std::vector<CalibrationInput> inputs, Observations observations, SearchSpace space,
                          const CalibrationSettings& settings, const MaterialLibraries* libraries,
                          std::string& error) {
  // Emptied before the checks, so a refusal does not leave the profiles of an earlier call behind.
  profiles_.clear();
  if (inputs.empty()) {
    error = "no project to calibrate";
    return false;
  }
  if (settings.rocks < 1) {
    error = "the rocks of a candidate must be at least 1";
    return false;
  }
  if (!observations.hasProfileColumn && inputs.size() > 1) {
    error = "several projects need a profile column in the observations, naming the project of each row";
    return false;
  }
  // The rows of each project.
  std::vector<std::vector<const ObservedBlock*>> rows(inputs.size());
  for (const ObservedBlock& b : observations.rows) {
    // Without a profile column k stays 0 and every row goes to the single project. With one, the
    // first project whose name matches takes the row.
    size_t k = 0;
    if (observations.hasProfileColumn) {
      while (k < inputs.size() && !names(b.profile, inputs[k].name)) ++k;
      if (k == inputs.size()) {
        error = "line " + std::to_string(b.line) + ", column profile: \"" + b.profile +
                "\" names none of the projects given";
        return false;
      }
    }
    // Only pointers are kept, so the observations must not gain or lose rows before observedOn()
    // has read them below.
    rows[k].push_back(&b);
  }
  if (libraries) {
    if (const std::string e = rangesFromLibrary(space, *libraries); !e.empty()) {
      error = e;
      return false;
    }
  } else {
    for (size_t i = 0; i < space.parameters.size(); ++i)
      if (!space.parameters[i].min) {
        error = "parameters(" + std::to_string(i + 1) + "): min and max are missing";
        return false;
      }
  }
  // Stored before the profiles are made, because they refer to space_ and because sampleRuns() and
  // scanRuns() read the members, not the arguments.
  space_ = std::move(space);
  observations_ = std::move(observations);
  settings_ = settings;
  const int shapes = std::max<int>(1, static_cast<int>(space_.shapes.size()));
  // Every shape must get at least two samples besides the scans. Three parameters and two shapes
  // need 3 * 11 = 33 scan runs and 4 sample runs, so 37 is the least budget. Without parameters
  // there is nothing to sample or scan, and the test is skipped.
  if (!space_.parameters.empty() && sampleRuns() < 2 * shapes) {
    error = "a budget of " + std::to_string(settings.budget) + " runs is too small: the scans of " +
            std::to_string(space_.parameters.size()) + " parameters take " + std::to_string(scanRuns()) +
            ", and the samples need at least " + std::to_string(2 * shapes) + " (give --budget " +
            std::to_string(scanRuns() + 2 * shapes) + " or more)";
    return false;
  }
  for (size_t k = 0; k < inputs.size(); ++k) {
    ProfileObservations o = observedOn(rows[k]);
    if (static_cast<int>(o.fitStops.size()) < kLeastFitStops) {
      error = "the observations of " + inputs[k].name + " hold " + std::to_string(o.fitStops.size()) +
              " stop positions to fit; a calibration needs at least " + std::to_string(kLeastFitStops) +
              " (rows held out are not counted)";
      return false;
    }
    // A corridor's profiles go by the names the observations give them.
    const std::string name = observations_.hasProfileColumn && !rows[k].empty() ? rows[k].front()->profile
                                                                                : inputs[k].name;
    // The name shown comes from the observations, while the file as given is kept beside it; the
    // project passes to the profile, and inputs[k] no longer owns it.
    profiles_.emplace_back(name, inputs[k].name, std::move(inputs[k].project));
    if (!profiles_.back().prepare(space_, std::move(o), settings.rocks, error)) return false;
  }
  // A material parameter must find its regions on some profile.
  for (size_t i = 0; i < space_.parameters.size(); ++i) {
    // A parameter may be without regions on some profiles of a corridor; it is refused only when
    // none of them has one.
    const SpaceParameter& p = space_.parameters[i];
    const bool found = std::any_of(profiles_.begin(), profiles_.end(),
                                   [&](const CalibrationProfile& c) { return !c.regions()[i].empty(); });
    if (!found) {
      error = "parameters(" + std::to_string(i + 1) + "): no region of the project" +
              (profiles_.size() > 1 ? "s has" : " has") + " the material \"" + p.material + "\"";
      return false;
    }
  }
  return true;
}

std::vector<SampleRange> Calibration::fullRanges() const {
  std::vector<SampleRange> out;
  // Reads min and max unchecked, so prepare() must have succeeded first.
  for (const SpaceParameter& p : space_.parameters) out.push_back({*p.min, *p.max});
  return out;
}

int Calibration::sampleRuns() const {
  const int shapes = std::max<int>(1, static_cast<int>(space_.shapes.size()));
  if (space_.parameters.empty()) return shapes;
  // Rounded down to whole samples, so that each is run with every shape. A budget of 200 with
  // three parameters and two shapes leaves 167 runs, of which 166 are used.
  return std::max(0, settings_.budget - scanRuns()) / shapes * shapes;
}

// On failure the candidate is dropped and the result stays as it was; otherwise counts, bands and
// best are updated before the candidate is appended.
bool Calibration::evaluate(const Sample& values, int shape, Candidate::Stage stage, int scanned,
                           CalibrationResult& result, std::string& error) {
  Candidate c;
  c.run = static_cast<int>(result.candidates.size()) + 1;
  c.stage = stage;
  c.scanned = scanned;
  c.shape = shape;
  c.values = values;
  // ProfileFit keeps only figures, so the positions themselves are held here for the bands and for
  // bestStops.
  std::vector<std::vector<double>> stops;
  for (CalibrationProfile& p : profiles_) {
    SimulatedProfile sim;
    if (!p.run(values, shape, settings_.seed, settings_.threads, sim, error)) return false;
    c.profiles.push_back(fitOf(p.observed(), sim));
    stops.push_back(std::move(sim.stops));
  }
  c.accepted = true;
  for (const ProfileFit& f : c.profiles) {
    c.loss += f.loss();
    c.accepted = c.accepted && f.accepted();
  }
  // Made once, with the first candidate. The axis reaches beyond the profile when an observed stop
  // lies outside it, so no fitted stop falls off the picture.
  if (result.bands.empty())
    for (const CalibrationProfile& p : profiles_) {
      const std::vector<double>& obs = p.observed().fitStops;
      result.bands.push_back(bandOver(std::min(p.xmin(), obs.front()), std::max(p.xmax(), obs.back())));
    }
  if (c.accepted) {
    ++result.accepted;
    // Must come before the best candidate's stops are moved away below.
    for (size_t k = 0; k < profiles_.size(); ++k) widenBand(result.bands[k], stops[k]);
  }
  const Candidate* best = result.bestCandidate();
  // The strict comparison keeps the earlier of two equal candidates. The index is the size before
  // push_back, which is the place c is about to take.
  if (!best || c.loss < best->loss) {
    result.best = static_cast<int>(result.candidates.size());
    result.bestStops = std::move(stops);
  }
  result.candidates.push_back(std::move(c));
  return true;
}

CalibrationResult Calibration::run(const CalibrationListener& listener, std::string& error) {
  CalibrationResult result;
  result.runsPlanned = sampleRuns() + scanRuns();
  const int shapes = static_cast<int>(space_.shapes.size());
  const std::vector<SampleRange> full = fullRanges();
  UniformRandom rng = samplingRandom(settings_.seed);
  // The plan counts samples, not runs: 166 sample runs with two shapes are 83 samples.
  const SamplingPlan plan = samplingPlan(sampleRuns() / std::max(1, shapes));
  int samplesDone = 0;
  bool go = true;
  // One candidate, and the listener told; false ends the calibration.
  auto one = [&](const Sample& s, int shape, Candidate::Stage stage, int scanned) {
    // Sets go as well as returning false, so the loops outside stop too. A failed run leaves
    // stopped false and its reason in error; only the listener sets stopped.
    if (!evaluate(s, shape, stage, scanned, result, error)) return go = false;
    if (listener) {
      // The pointers lead into result.candidates and hold only until the next candidate is
      // appended; a listener that needs more must copy.
      const CalibrationProgress pr{static_cast<int>(result.candidates.size()), result.runsPlanned,
                                   &result.candidates.back(), result.bestCandidate(), result.accepted};
      if (!listener(pr)) {
        result.stopped = true;
        return go = false;
      }
    }
    return true;
  };
  // A batch of samples, each with every shape.
  auto batch = [&](const std::vector<Sample>& samples, Candidate::Stage stage) {
    for (const Sample& s : samples) {
      for (int k = 0; k < std::max(1, shapes); ++k)
        if (!one(s, shapes ? k : -1, stage, -1)) return;
      ++samplesDone;
    }
  };
  // The same generator serves this batch and all later rounds, so the order of the draws is part
  // of what makes a seed repeatable.
  batch(latinHypercube(plan.first, full, rng), Candidate::Stage::Space);
  while (go && samplesDone < plan.samples) {
    // The box of the accepted candidates, or of the best tenth (at least
    // three) while fewer than three are accepted.
    std::vector<const Candidate*> order;
    // Collected afresh each round, since appending candidates can move them in memory; the values
    // are copied out before the next batch runs.
    for (const Candidate& c : result.candidates) order.push_back(&c);
    std::stable_sort(order.begin(), order.end(), [](const Candidate* a, const Candidate* b) { return a->loss < b->loss; });
    // Taken from the front of the loss order; the number accepted only sets how many. Of 40
    // candidates with 2 accepted, the 4 of least loss are taken; with 12 accepted, 12.
    const size_t elite = std::min(order.size(), std::max<size_t>({3, (order.size() + 9) / 10,
                                                                  static_cast<size_t>(result.accepted)}));
    std::vector<Sample> best;
    for (size_t i = 0; i < elite; ++i) best.push_back(order[i]->values);
    // The last round is cut to what is left: with 80 of 83 samples done, it has 3.
    const int n = std::min(plan.round, plan.samples - samplesDone);
    batch(latinHypercube(n, boxAroundBest(best, full), rng), Candidate::Stage::Refine);
  }
  // Each parameter across its range, the others at the best candidate's values.
  for (size_t k = 0; go && result.bestCandidate() && k < full.size(); ++k) {
    // A copy, because the scan itself appends candidates and may find a better one. The centre
    // stays fixed for one parameter's scan, and the next parameter starts from the best known by
    // then.
    const Candidate best = *result.bestCandidate();
    for (int j = 0; go && j < kScanPoints; ++j) {
      Sample s = best.values;
      // From 0.2 to 0.8 the steps are 0.06, and j = 10 reaches the upper end.
      s[k] = roundedToRange(full[k].lo + (full[k].hi - full[k].lo) * j / (kScanPoints - 1), full[k]);
      one(s, best.shape, Candidate::Stage::Scan, static_cast<int>(k));
    }
  }
  // Also reached after a stop or a failed run, so the candidates done still get their ranges.
  finish(result);
  return result;
}

void Calibration::finish(CalibrationResult& result) const {
  const std::vector<SampleRange> full = fullRanges();
  const Candidate* best = result.bestCandidate();
  result.ranges.clear();
  for (size_t k = 0; k < full.size(); ++k) {
    ParameterRange r;
    if (best) r.best = best->values[k];
    std::optional<double> scanLo, scanHi;
    int scanned = 0;
    for (const Candidate& c : result.candidates) {
      // Counts refused runs too, so that a scan cut short can be told from a complete one in which
      // few values were accepted.
      if (c.stage == Candidate::Stage::Scan && c.scanned == static_cast<int>(k)) ++scanned;
      if (!c.accepted) continue;
      r.minAccepted = std::min(r.minAccepted.value_or(c.values[k]), c.values[k]);
      r.maxAccepted = std::max(r.maxAccepted.value_or(c.values[k]), c.values[k]);
      // The accepted range above takes every stage; the scan's span takes only runs in which this
      // parameter alone was moved.
      if (c.stage != Candidate::Stage::Scan || c.scanned != static_cast<int>(k)) continue;
      scanLo = std::min(scanLo.value_or(c.values[k]), c.values[k]);
      scanHi = std::max(scanHi.value_or(c.values[k]), c.values[k]);
    }
    // An incomplete scan, or one with no accepted value, leaves the parameter not judged.
    if (scanned == kScanPoints && scanLo) {
      // In a range of 0.2 to 0.8, accepted values from 0.32 to 0.56 span 0.24 / 0.6 = 0.4 and
      // identify the parameter; 0.26 to 0.62 span 0.6 and do not. A single accepted value spans 0
      // and counts as identified.
      r.scanSpan = (*scanHi - *scanLo) / (full[k].hi - full[k].lo);
      r.identified = *r.scanSpan <= kIdentifiedSpan ? ParameterRange::Identified::Yes : ParameterRange::Identified::No;
    }
    result.ranges.push_back(r);
  }
  // Stays empty when the space has no shapes; such candidates have shape -1 and are not counted.
  result.acceptedByShape.assign(space_.shapes.size(), 0);
  for (const Candidate& c : result.candidates)
    if (c.accepted && c.shape >= 0) ++result.acceptedByShape[static_cast<size_t>(c.shape)];
}

}  // namespace cragwend
