// SPDX-License-Identifier: GPL-3.0-or-later
// One profile of a calibration: a working project that every candidate of
// the calibration is run on, with what was observed there.
//
// The project is the calibration's own (opened from its file, or a copy of
// the program's open project), so nothing a candidate sets reaches the
// project the engineer works on. A candidate sets its coefficients into
// the fields of the regions its parameters vary, puts its rock shape in
// place of the project's rock (or of its one rock type, keeping density,
// thickness and size), and drops the rocks with the parallel run, seeded
// with the calibration's seed: every candidate drops the same rock streams,
// so two candidates differ only by what they vary.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/host.h"
#include "calibration/observations.h"
#include "calibration/sampling.h"
#include "calibration/search_space.h"
#include "materials/material.h"

namespace cragwend {

class OpenProject;

// A sample of values of each passage quantity, [index of the quantity].
using PassageSamples = std::array<std::vector<double>, 3>;

// What a profile's observations are, sorted ascending.
struct ProfileObservations {
  std::vector<double> fitStops, holdoutStops;  // m
  std::vector<double> masses;                  // kg, of the rows that give one
  struct Line {
    double x = 0;               // m
    PassageSamples fit, holdout;
  };
  std::vector<Line> lines;      // the passage lines, at most five (the analysis points)
};

// What one candidate's rocks did on a profile, sorted ascending.
struct SimulatedProfile {
  std::vector<double> stops;             // x of every rock's last stored step, m
  std::vector<PassageSamples> passages;  // [line]: each rock's first passage of it
};

// Messages of a working project's runs are kept, not shown; progress goes
// to whoever listens.
class CalibrationHost : public Host {
 public:
  void message(const Message& m) override { last = m.text; }
  void setBusy(bool) override {}
  void setProgressMaximum(int) override {}
  void setProgressValue(int value) override {
    if (progress) progress(value);
  }
  std::string last;
  std::function<void(int)> progress;
};

class CalibrationProfile {
 public:
  // name: as the observations' profile column names it (the project's file
  // as given); project: the working project, taken over.
  CalibrationProfile(std::string name, std::string file, std::unique_ptr<OpenProject> project);
  ~CalibrationProfile();
  CalibrationProfile(CalibrationProfile&&) noexcept;
  CalibrationProfile& operator=(CalibrationProfile&&) noexcept;

  const std::string& name() const { return name_; }
  const std::string& file() const { return file_; }

  // Checks that the project can be run and readies it for candidates of
  // rocks rocks: the regions of each parameter, the analysis points at the
  // passage lines, the rock a shape replaces. False with the reason.
  bool prepare(const SearchSpace& space, ProfileObservations observed, int rocks, std::string& error);

  // Runs one candidate: values of every parameter, the shape (index into
  // the space's shapes, -1 for the project's rock). False with the reason
  // when the run could not be made.
  bool run(const Sample& values, int shape, std::uint64_t seed, int threads, SimulatedProfile& out,
           std::string& error);

  const ProfileObservations& observed() const { return observed_; }
  // The regions each parameter varies here, [parameter]; empty where this
  // profile has no region of the parameter's material.
  const std::vector<std::vector<int>>& regions() const { return regions_; }
  // The slope's x extent, known once a candidate has run.
  double xmin() const { return xmin_; }
  double xmax() const { return xmax_; }
  OpenProject& project() { return *project_; }
  const OpenProject& project() const { return *project_; }
  CalibrationHost& host() { return *host_; }
  // Region i's name and coefficients as the project had them before any
  // candidate ran.
  Material startingMaterial(int region) const;

 private:
  bool setPassageLines(std::string& error);

  std::string name_, file_;
  std::unique_ptr<CalibrationHost> host_;
  std::unique_ptr<OpenProject> project_;
  const SearchSpace* space_ = nullptr;
  ProfileObservations observed_;
  std::vector<std::vector<int>> regions_;
  RockPopulation baseRock_;  // what a shape replaces
  std::vector<Material> starting_;  // regions 1..50 at [i - 1], as prepared
  int rocks_ = 0;
  double xmin_ = 0, xmax_ = 0;
};

}  // namespace cragwend
