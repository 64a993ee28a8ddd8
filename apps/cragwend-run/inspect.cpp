// SPDX-License-Identifier: GPL-3.0-or-later
// --inspect; see inspect.h.
#include "inspect.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "files/companion_file.h"
#include "files/region_materials_json.h"

#include "engine/slope_geometry.h"
#include "model/project.h"
#include "numbers.h"
#include "run/gather_inputs.h"
#include "run/run_driver.h"

namespace cragwend::run {

namespace {

using Json = nlohmann::ordered_json;

// Entries 1..n of an array (entry 0 of the arrays from 0 is not in use),
// never past its upper bound.
template <class Array>
Json entries(const Array& a, int n) {
  // Starting from an array rather than a null value makes a count of 0 come out as [] in the JSON.
  Json out = Json::array();
  // With n = 5 and an upper bound of 3, entries 1 to 3 are written. The JSON array itself counts
  // from 0, so entry 1 of the model is its element 0.
  for (int i = 1; i <= std::min(n, a.hi()); ++i) {
    // Chosen at compile time from the element type: floats go through asDecimal as the single
    // values do, and other types are written unchanged.
    if constexpr (std::is_same_v<std::decay_t<decltype(a(i))>, float>)
      out.push_back(asDecimal(a(i)));
    else
      out.push_back(a(i));
  }
  return out;
}

// Writes the slope with two different counts: the coordinates run over the points, the angles,
// lengths and coefficients over the segments. All the add functions write into the same flat
// object, so a key used twice would overwrite the first value.
void addSlope(Json& j, const SlopeState& s) {
  const int n = s.nslopepoints, m = s.nsegments;
  j["nslopepoints"] = n;
  j["nsegments"] = m;
  j["xslopemin"] = asDecimal(s.xslopemin);
  j["xslopemax"] = asDecimal(s.xslopemax);
  j["yslopemin"] = asDecimal(s.yslopemin);
  j["yslopemax"] = asDecimal(s.yslopemax);
  j["xslope"] = entries(s.xslope, n);
  j["yslope"] = entries(s.yslope, n);
  // Holds pointers so that the arrays are not copied. The JSON type keeps insertion order, so the
  // order of this table is the order of the keys in the output.
  const std::pair<const char*, const BoundedArray<float>*> segments[] = {
      {"segangle", &s.segangle}, {"seglength", &s.seglength}, {"enslope", &s.enslope},
      {"etslope", &s.etslope},   {"endev", &s.endev},         {"etdev", &s.etdev},
      {"rollres", &s.rollres},   {"rollresdev", &s.rollresdev}, {"friction", &s.friction},
      {"frictiondev", &s.frictiondev}, {"ledgedev", &s.ledgedev}};
  for (const auto& [name, a] : segments) j[name] = entries(*a, m);
}

// Takes the whole project because rockloopclosed is kept in the record, while the rest of the rock
// is in the run state.
void addRock(Json& j, const Project& p) {
  const RockBody& r = p.run.rock;
  const int n = r.nrockpoints;
  j["rocktype"] = r.rocktype;
  j["rocktypechosen"] = r.rocktypechosen;
  j["nrockpoints"] = r.nrockpoints;
  j["xrock"] = entries(r.xrock, n);
  j["yrock"] = entries(r.yrock, n);
  j["rockarea"] = asDecimal(r.rockarea);
  j["rockmass"] = asDecimal(r.rockmass);
  j["rockinertia"] = asDecimal(r.rockinertia);
  j["vertexradius"] = entries(r.vertexradius, n);
  j["vertexangle0"] = entries(r.vertexangle0, n);
  j["rockloopclosed"] = p.record.rockloopclosed;
}

// The nets are counted by the run state, but the analysis points by the record, although their
// positions are in the run state too.
void addTargets(Json& j, const Project& p) {
  const AnalysisAndNets& t = p.run.targets;
  j["nnets"] = t.nnets;
  j["xnetbase"] = entries(t.xnetbase, t.nnets);
  j["ynetbase"] = entries(t.ynetbase, t.nnets);
  j["xnettop"] = entries(t.xnettop, t.nnets);
  j["ynettop"] = entries(t.ynettop, t.nnets);
  j["netcapacity"] = entries(t.netcapacity, t.nnets);
  j["nanalysis"] = p.record.nanalysis;
  j["xanalysis"] = entries(t.xanalysis, p.record.nanalysis);
}

void addSettings(Json& j, const RunSettings& s) {
  j["dt"] = asDecimal(s.dt);
  j["maxarray"] = s.maxarray;
  j["nit"] = s.nit;
  j["enrock"] = asDecimal(s.enrock);
  j["etrock"] = asDecimal(s.etrock);
  const std::pair<const char*, float> cutoffs[] = {
      {"vncutbounce", s.vncutbounce}, {"vtcutbounce", s.vtcutbounce}, {"wcutbounce", s.wcutbounce},
      {"vncutroll", s.vncutroll},     {"vtcutroll", s.vtcutroll},     {"wcutroll", s.wcutroll},
      {"vncutslide", s.vncutslide},   {"vtcutslide", s.vtcutslide},   {"wcutslide", s.wcutslide}};
  for (const auto& [name, v] : cutoffs) j[name] = asDecimal(v);
  j["animate"] = s.animate;
}

}  // namespace

// Works on p itself, so the project's run state is changed by the call. The order matters: the
// geometry is computed from the gathered slope, and the add functions only read what these steps
// left. On failure json is not touched.
bool inspectJson(Project& p, std::string& json, std::string& error) {
  gatherInputs(p);
  if (!readRunSettings(p)) {
    error = "NIT or Max Array Size does not fit its variable";
    return false;
  }
  computeSlopeGeometry(p.run.slope);
  Json j;
  Json flags = Json::array();
  // The groups count from 1 and the JSON array from 0, so element 0 is group 1, the slope, and
  // element 6 is group 7, rolling friction.
  for (int i = 1; i <= 7; ++i) flags.push_back(p.datastatus(i));
  j["datastatus"] = flags;
  addSlope(j, p.run.slope);
  addRock(j, p);
  addTargets(j, p);
  addSettings(j, p.run.settings);
  // The sources, rock populations and region materials as the companion
  // file holds them.
  Json companion = Json::parse(writeCompanionText(CompanionData{p.sources, p.record.text(field::frmadvanced::txtseed),
                                                                p.sourcesstatus == kConfirmed,
                                                                regionMaterialNames(p.record)}));
  // The status is written as its number here, while the companion text above was told only whether
  // it equals kConfirmed.
  j["sourcesstatus"] = p.sourcesstatus;
  j["sources"] = companion["sources"];
  j["rocks"] = companion["rocks"];
  // The key may be absent from the companion text. Reading it with [] would then insert a null, so
  // an empty array is written and readers of the output find an array in either case.
  j["materials"] = companion.contains("materials") ? companion["materials"] : Json::array();
  json = j.dump(2);
  return true;
}

}  // namespace cragwend::run
