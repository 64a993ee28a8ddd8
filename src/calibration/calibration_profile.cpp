// SPDX-License-Identifier: GPL-3.0-or-later
// A calibration's profile; see calibration_profile.h.
#include "calibration/calibration_profile.h"

#include <algorithm>

#include "base/number_text.h"
#include "editors/analysis_points_editor.h"
#include "materials/segment_materials.h"
#include "model/input_groups.h"
#include "model/project.h"
#include "run/open_project.h"
#include "run/parallel_run.h"
#include "run/run_driver.h"

namespace cragwend {

namespace {

// Readies a working project for a calibration and runs candidates on it. The prepare step refuses
// a project that cannot be run, resolves which regions each parameter sets, and turns the passage
// lines into analysis points. The run step then writes one candidate's values into those same
// fields, drops the rocks and collects sorted stops and passages. It relies on the regions, base
// rock and rock count that prepare stored, so prepare must have succeeded first. The project is
// reused from candidate to candidate, each overwriting the fields of the one before.
std::string unconfirmedGroups(const Project& p) {
  std::string out;
  for (int group : kGroupsListed)
    if (p.datastatus(group) != kConfirmed) out += (out.empty() ? "" : ", ") + std::string(groupCaption(group));
  return out;
}

}  // namespace

// The project gets a plain pointer to the host, which lives on the heap so that its address stays
// the same when the profile is moved. The host is declared before the project in the class, so on
// destruction the project goes first and never outlives it.
CalibrationProfile::CalibrationProfile(std::string name, std::string file, std::unique_ptr<OpenProject> project)
    : name_(std::move(name)),
      file_(std::move(file)),
      host_(std::make_unique<CalibrationHost>()),
      project_(std::move(project)) {
  project_->setHost(host_.get());
}

// Defined here, where OpenProject is a complete type; the header only declares it, and deleting it
// through the unique_ptr needs the full definition.
CalibrationProfile::~CalibrationProfile() = default;
CalibrationProfile::CalibrationProfile(CalibrationProfile&&) noexcept = default;
CalibrationProfile& CalibrationProfile::operator=(CalibrationProfile&&) noexcept = default;

bool CalibrationProfile::prepare(const SearchSpace& space, ProfileObservations observed, int rocks,
                                 std::string& error) {
  Project& p = *project_;
  // Only the address is kept and run reads the space through it, so the space must outlive the
  // profile's runs and stay unchanged.
  space_ = &space;
  observed_ = std::move(observed);
  rocks_ = rocks;
  const std::string in = " (" + name_ + ")";
  if (const std::string missing = unconfirmedGroups(p); !missing.empty()) {
    error = "the project" + in + " has groups that are not confirmed: " + missing +
            " (press OK in each of their editors)";
    return false;
  }
  // Sources need confirming only when the project has some; an empty list passes whatever its
  // status.
  if (!p.sources.empty() && p.sourcesstatus != kConfirmed) {
    error = "the sources and rocks of the project" + in + " are not confirmed";
    return false;
  }
  // Regions lie between neighbouring slope points, so 11 points make 10 regions.
  const int regions = p.run.slope.nslopepoints - 1;
  starting_.clear();
  // Taken before any candidate runs, because run overwrites coefficient fields of the same
  // regions.
  for (int i = 1; i <= 50; ++i) starting_.push_back(regionMaterial(p, i));
  regions_.clear();
  for (size_t k = 0; k < space.parameters.size(); ++k) {
    const SpaceParameter& par = space.parameters[k];
    // A parameter without a material names its regions itself; otherwise they are looked up by
    // material in this project, and the list may be empty.
    std::vector<int> r = par.material.empty() ? par.segments : regionsOfMaterial(p, par.material);
    for (int s : r)
      if (s > regions) {
        error = "parameters(" + std::to_string(k + 1) + "): region " + std::to_string(s) + " is not a region of " +
                name_ + ", whose slope has " + std::to_string(regions) + " regions";
        return false;
      }
    // Two parameters may not set one field.
    for (size_t j = 0; j < k; ++j) {
      // Different coefficients of one region do not clash. If parameter 1 varies a coefficient on
      // regions 2 and 3, and parameter 2 varies the same one on region 3, the later value would
      // silently overwrite the earlier, so the space is refused.
      if (space.parameters[j].coefficient != par.coefficient) continue;
      for (int s : r)
        if (std::find(regions_[j].begin(), regions_[j].end(), s) != regions_[j].end()) {
          error = "parameters(" + std::to_string(k + 1) + ") and parameters(" + std::to_string(j + 1) +
                  ") both vary " + coefficientName(par.coefficient) + " of region " + std::to_string(s) + in;
          return false;
        }
    }
    // Pushed even when empty, so that index k stays the same parameter here, in the space and in a
    // candidate's values.
    regions_.push_back(std::move(r));
  }
  if (!space.shapes.empty()) {
    if (p.sources.populations.size() > 1) {
      error = "the project" + in + " has " + std::to_string(p.sources.populations.size()) +
              " rock types; candidate shapes replace the project's one rock or its one rock type";
      return false;
    }
    if (p.sources.populations.size() == 1) {
      baseRock_ = p.sources.populations.front();
    } else {
      namespace fr = field::frmrocktypes;
      // With no rock type listed, density and thickness come from the fields of the project's one
      // rock; the rest keeps its defaults until run fills in the shape.
      baseRock_ = RockPopulation{};
      baseRock_.density = p.record.value(fr::Text5);
      baseRock_.thickness = p.record.value(fr::Text1);
    }
  }
  if (!setPassageLines(error)) return false;
  // The working project's run: the rocks asked, no animation, no tracks kept.
  if (rocks <= 32767) p.record.setText(field::Form1::Text24, std::to_string(rocks));
  // The count travels by one route only: 5000 is written to the text field with rockcount 0, while
  // 40000 goes into rockcount and leaves the field alone.
  p.run.rockcount = rocks > 32767 ? rocks : 0;
  p.run.firstrock = 1;
  p.run.keeptracks = 0;
  p.record.setChecked(field::Form1::Check1, 1, false);
  return true;
}

Material CalibrationProfile::startingMaterial(int region) const {
  return region >= 1 && static_cast<size_t>(region) <= starting_.size() ? starting_[static_cast<size_t>(region - 1)]
                                                                        : Material{};
}

// The passage lines become the working project's analysis points, where
// every rock's passages are recorded.
bool CalibrationProfile::setPassageLines(std::string& error) {
  Project& p = *project_;
  // Without passage lines the project's own analysis points are left as they are.
  if (observed_.lines.empty()) return true;
  if (observed_.lines.size() > 5) {
    error = "the observations of " + name_ + " name " + std::to_string(observed_.lines.size()) +
            " passage lines (point_x_m); a profile has room for 5";
    return false;
  }
  setAnalysisCount(p, static_cast<int>(observed_.lines.size()));
  for (size_t i = 0; i < observed_.lines.size(); ++i)
    p.record.setText(field::frmanalysispoints::Text1, static_cast<int>(i) + 1, generalText(observed_.lines[i].x));
  // Runs the editor's own check on the fields just filled, so a line it refuses stops the
  // calibration here with the editor's message.
  const Verdict v = okAnalysisPoints(p);
  if (!v.done) {
    error = "the passage lines of " + name_ + " cannot be analysis points: " + v.message.text;
    return false;
  }
  return true;
}

bool CalibrationProfile::run(const Sample& values, int shape, std::uint64_t seed, int threads, SimulatedProfile& out,
                             std::string& error) {
  Project& p = *project_;
  for (size_t k = 0; k < regions_.size() && k < values.size(); ++k) {
    const FieldId f = coefficientField(space_->parameters[k].coefficient);
    // One value goes to every region of its parameter; a parameter with no region here changes
    // nothing.
    for (int r : regions_[k]) p.record.setText(f, r, generalText(values[k]));
  }
  if (shape >= 0) {
    const RockPopulation& s = space_->shapes[static_cast<size_t>(shape)].shape;
    // Starts from the base rock so that density and the other fields not assigned below carry
    // over; only the shape's type, dimensions and polygon are replaced.
    RockPopulation rock = baseRock_;
    rock.rocktype = s.rocktype;
    rock.a = s.a, rock.b = s.b, rock.c = s.c, rock.h = s.h;
    rock.polygon = s.polygon;
    p.sources.populations = {rock};
    p.sourcesstatus = kConfirmed;
  }
  // Cleared so that a failure below reports this run's message and not one left by an earlier
  // candidate.
  host_->last.clear();
  const RunOutcome o = dropRockParallel(p, threads, seed);
  // A completed run with fewer rocks than asked also counts as failed, since its distributions
  // would rest on a smaller sample.
  if (o.status != RunOutcome::Status::Completed || o.rocksDone < rocks_) {
    error = "the run on " + name_ + " did not complete" +
            (!host_->last.empty() ? ": " + host_->last : o.reason.empty() ? std::string() : ": " + o.reason);
    return false;
  }
  xmin_ = p.run.slope.xslopemin;
  xmax_ = p.run.slope.xslopemax;
  out.stops.clear();
  // One entry per line even if no rock reaches it, so that indexes match the observed lines.
  out.passages.assign(observed_.lines.size(), PassageSamples{});
  for (int k = 1; k <= o.rocksDone; ++k) {
    const RockDigest& d = p.results.digest(k);
    // A rock without a final position adds neither a stop nor a passage, so there may be fewer
    // stops than rocks.
    if (!d.hasFinal) continue;
    out.stops.push_back(d.xfinal);
    for (size_t line = 0; line < observed_.lines.size() && line < d.passages.size(); ++line) {
      if (d.passages[line].empty()) continue;
      const PassageSample& first = d.passages[line].front();
      // Bounce is recorded only where the passage has one, so sample 0 can be shorter than samples
      // 1 (speed) and 2 (energy), and the three cannot be paired by index.
      if (first.hasBounce) out.passages[line][0].push_back(first.bounce);
      out.passages[line][1].push_back(first.vabs);
      out.passages[line][2].push_back(first.ke);
    }
  }
  // Digests come in rock order, while users of the result expect ascending samples.
  std::sort(out.stops.begin(), out.stops.end());
  for (PassageSamples& line : out.passages)
    for (auto& values : line) std::sort(values.begin(), values.end());
  return true;
}

}  // namespace cragwend
