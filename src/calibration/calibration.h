// SPDX-License-Identifier: GPL-3.0-or-later
// Calibration of surface coefficients (and rock shapes) to observed
// rockfalls.
//
// Candidates are sets of values of the search space's parameters, each run
// with every candidate shape: first a Latin hypercube over the whole space,
// then rounds concentrated round the best so far (calibration/sampling.h),
// until the budget of runs is spent. Every candidate drops the same rock
// streams (common random numbers: one seed for all), on all the threads
// given, with the parallel run, so the candidates' results are the same on
// any number of threads.
//
// The fit of a candidate on a profile is the two-sample Kolmogorov-Smirnov
// distance D between the observed stop positions and the simulated ones,
// and, for every quantity measured at a passage line, D between those
// measurements and the rocks' values at their first passage of the line.
// Its loss is the sum of these distances over every profile; it is
// accepted when each distance lies below its 5 % critical value
// (calibration/ks_distance.h). Rows held out of the fit are compared the
// same way, to see how well the fit predicts them.
//
// Whether the observations pin a parameter down is seen by a scan once the
// samples are spent: the parameter is run at eleven values across its
// whole range (every tenth of it) with every other parameter at the best
// candidate's value. A parameter is identified when the scan's accepted
// values span at most half of its range; one whose accepted values span
// more is not identified (within its range the observations cannot tell
// its values apart). A parameter the rocks never feel keeps the best
// candidate's fit at every value and so spans the whole range. The scans'
// runs are part of the budget.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calibration/calibration_profile.h"
#include "calibration/observations.h"
#include "calibration/search_space.h"

namespace cragwend {

// The largest span of its range (a fraction) over which the scan of an
// identified parameter stays accepted, and the values a scan runs.
inline constexpr double kIdentifiedSpan = 0.5;
inline constexpr int kScanPoints = 11;

struct CalibrationSettings {
  int rocks = 500;         // per candidate and profile
  int budget = 200;        // runs (candidates) in all
  std::uint64_t seed = 0;  // of the rocks' streams and of the sampling
  int threads = 1;
};

// A distance with its critical value; none when nothing was observed.
struct Distance {
  double d = 1;
  double critical = 1;
  int observed = 0, simulated = 0;
  bool below() const { return d < critical; }
};

// One measured quantity at one passage line of a profile.
struct PassageFit {
  size_t line = 0;  // index into the profile's lines
  PassageQuantity quantity = PassageQuantity::Height;
  Distance fit;
  std::optional<Distance> holdout;
};

struct ProfileFit {
  Distance stops;
  std::optional<Distance> holdout;  // of the held-out stop positions
  double p50 = 0, p95 = 0;          // of the simulated stop positions, m
  std::vector<PassageFit> passages;
  bool accepted() const;
  double loss() const;
};

struct Candidate {
  enum class Stage { Space, Refine, Scan };
  int run = 0;     // 1-based, in the order run
  Stage stage = Stage::Space;  // the space-filling samples, the concentrated ones, a parameter's scan
  int scanned = -1;            // a scan: the parameter it varies
  int shape = -1;  // index into the space's shapes; -1 the project's rock
  Sample values;   // one per parameter
  std::vector<ProfileFit> profiles;
  double loss = 0;
  bool accepted = false;
  double ksD() const;                     // the stop distances summed over the profiles
  std::optional<double> holdoutD() const;  // the held-out ones, summed over the profiles that have some
};

struct ParameterRange {
  double best = 0;
  std::optional<double> minAccepted, maxAccepted;  // over every accepted candidate
  std::optional<double> scanSpan;  // of the scan's accepted values, as a fraction of the range
  // NotJudged: no candidate was accepted, or the calibration ended before its scans.
  enum class Identified { Yes, No, NotJudged } identified = Identified::NotJudged;
};

// The band of the accepted candidates' distributions of stop positions on
// one profile: at each x, the least and the greatest fraction stopped at
// or before it.
struct CdfBand {
  std::vector<double> x, lo, hi;
  int candidates = 0;
};

struct CalibrationResult {
  std::vector<Candidate> candidates;
  int best = -1;  // index into candidates, -1 before the first
  int accepted = 0;
  int runsPlanned = 0;
  bool stopped = false;  // ended before the budget was spent
  std::vector<ParameterRange> ranges;          // [parameter]
  std::vector<int> acceptedByShape;            // [shape], when the space has shapes
  std::vector<std::vector<double>> bestStops;  // [profile]: the best candidate's stop positions, sorted
  std::vector<CdfBand> bands;                  // [profile]
  const Candidate* bestCandidate() const { return best >= 0 ? &candidates[static_cast<size_t>(best)] : nullptr; }
};

// What a progress listener sees after each candidate; it returns false to
// stop the calibration (the candidates done are kept).
struct CalibrationProgress {
  int done = 0, planned = 0;
  const Candidate* last = nullptr;
  const Candidate* best = nullptr;
  int accepted = 0;
};
using CalibrationListener = std::function<bool(const CalibrationProgress&)>;

// The projects of a calibration as given: the name the observations'
// profile column uses (the file as given) and the working project.
struct CalibrationInput {
  std::string name;
  std::unique_ptr<OpenProject> project;
};

class Calibration {
 public:
  // The profiles refer to the calibration's own search space: it stays put.
  Calibration() = default;
  Calibration(const Calibration&) = delete;
  Calibration& operator=(const Calibration&) = delete;

  // Matches the observations to the projects (a profile column names each
  // project by its file as given, its file name or that name without
  // ".rox"; without one there is one project), checks that each project can
  // be run with the search space, and readies them. libraries gives the
  // ranges of parameters without min and max (may be null). False with the
  // reason; nothing runs then.
  bool prepare(std::vector<CalibrationInput> inputs, Observations observations, SearchSpace space,
               const CalibrationSettings& settings, const MaterialLibraries* libraries, std::string& error);

  // Runs the candidates; listener (may be empty) is told after each. A run
  // that fails ends the calibration with the reason in error and the
  // candidates done before it in the result.
  CalibrationResult run(const CalibrationListener& listener, std::string& error);

  const std::vector<CalibrationProfile>& profiles() const { return profiles_; }
  std::vector<CalibrationProfile>& profiles() { return profiles_; }
  const Observations& observations() const { return observations_; }
  const SearchSpace& space() const { return space_; }
  const CalibrationSettings& settings() const { return settings_; }
  std::vector<SampleRange> fullRanges() const;
  // The runs of the samples and of the scans; the budget holds both.
  int sampleRuns() const;
  int scanRuns() const { return static_cast<int>(space_.parameters.size()) * kScanPoints; }

 private:
  bool evaluate(const Sample& values, int shape, Candidate::Stage stage, int scanned, CalibrationResult& result,
                std::string& error);
  void finish(CalibrationResult& result) const;

  std::vector<CalibrationProfile> profiles_;
  Observations observations_;
  SearchSpace space_;
  CalibrationSettings settings_;
};

// "yes", "no" or "not judged".
const char* identifiedText(ParameterRange::Identified i);
// "space", "refine" or "scan".
const char* stageText(Candidate::Stage s);

}  // namespace cragwend
