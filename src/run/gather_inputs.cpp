// SPDX-License-Identifier: GPL-3.0-or-later
// Input gathering; see gather_inputs.h.
#include "run/gather_inputs.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/number_text.h"
#include "editors/field_checks.h"
#include "model/project.h"

namespace cragwend {

namespace {

// The refusal of a gathered value that cannot be used, naming its field.
Verdict unusable(const ProjectRecord& r, FieldId f, int i, const std::string& why) {
  return refuseField(fieldPlace(f, i) + ": \"" + r.text(f, i) + "\" " + why, f, i);
}

const char* const kTooLarge = "is too large to be used: it does not fit a single-precision number";

// The single-precision form of field f at index i, or a refusal when that
// form is not finite (a value beyond about 3.4E+38 or a text such as 1e999).
std::optional<Verdict> single(const ProjectRecord& r, FieldId f, int i, float& out, double scale = 1.0) {
  out = roundToSingle(r.value(f, i) * scale);
  if (std::isfinite(out)) return std::nullopt;
  return unusable(r, f, i, kTooLarge);
}

std::optional<Verdict> gatherSlope(Project& p) {
  namespace fc = field::frmcoordinates;
  SlopeState& s = p.run.slope;
  const ProjectRecord& r = p.record;
  const int n = s.nslopepoints;
  s.xslope.redim(1, n);
  s.yslope.redim(1, n);
  for (int i = 1; i <= n; ++i) {
    if (auto v = single(r, fc::Text1, i, s.xslope(i))) return v;
    if (auto v = single(r, fc::Text2, i, s.yslope(i))) return v;
  }
  s.nsegments = static_cast<int16>(n - 1);
  // The run and rise of every segment and its length must fit a single as
  // well, or the slope geometry turns infinite.
  for (int i = 1; i <= n - 1; ++i) {
    const double dx = static_cast<double>(s.xslope(i + 1)) - s.xslope(i);
    const double dy = static_cast<double>(s.yslope(i + 1)) - s.yslope(i);
    if (!std::isfinite(roundToSingle(std::sqrt(dx * dx + dy * dy))))
      return unusable(r, std::abs(dx) >= std::abs(dy) ? fc::Text1 : fc::Text2, i + 1,
                      "makes the segment before it too long to be used");
  }
  return std::nullopt;
}

std::optional<Verdict> gatherSegments(Project& p) {
  namespace f1 = field::frmcoefficients;
  namespace f2 = field::frmcoefficients2;
  SlopeState& s = p.run.slope;
  const ProjectRecord& r = p.record;
  const int n = s.nsegments;
  for (auto* a : {&s.enslope, &s.etslope, &s.endev, &s.etdev, &s.friction, &s.rollres,
                  &s.rollresdev, &s.ledgedev, &s.frictiondev})
    a->redim(1, n);
  for (int i = 1; i <= n; ++i) {
    const std::pair<FieldId, float*> fields[] = {
        {f1::Text1, &s.enslope(i)},  {f1::Text4, &s.endev(i)},      {f1::Text5, &s.etdev(i)},
        {f2::Text1, &s.rollres(i)},  {f2::Text2, &s.ledgedev(i)},   {f2::Text3, &s.friction(i)},
        {f2::Text4, &s.rollresdev(i)}, {f2::text6, &s.frictiondev(i)},
    };
    for (const auto& [f, target] : fields)
      if (auto v = single(r, f, i, *target)) return v;
    if (auto v = single(r, f1::Text2, i, s.etslope(i), -1.0)) return v;
  }
  return std::nullopt;
}

std::optional<Verdict> gatherAnalysis(Project& p) {
  AnalysisAndNets& t = p.run.targets;
  const int n = p.record.nanalysis;
  t.xanalysis.redim(0, n);
  for (int i = 1; i <= n; ++i)
    if (auto v = single(p.record, field::frmanalysispoints::Text1, i, t.xanalysis(i))) return v;
  return std::nullopt;
}

std::optional<Verdict> gatherNets(Project& p) {
  namespace fn = field::frmnets;
  AnalysisAndNets& t = p.run.targets;
  const ProjectRecord& r = p.record;
  std::vector<int> activeRows{0};  // position 0 unused
  for (int row = 1; row <= 10; ++row)
    if (r.checked(fn::netcheck, row)) activeRows.push_back(row);
  t.nnets = static_cast<int16>(activeRows.size() - 1);
  for (auto* a : {&t.xnetbase, &t.ynetbase, &t.xnettop, &t.ynettop}) a->redim(0, t.nnets);
  t.netcapacity.redim(0, t.nnets);
  t.nethit.redim(0, t.nnets);
  for (int i = 1; i <= t.nnets; ++i) {
    const int row = activeRows[static_cast<size_t>(i)];
    if (auto v = single(r, fn::xnetbottom, row, t.xnetbase(i))) return v;
    if (auto v = single(r, fn::ynetbottom, row, t.ynetbase(i))) return v;
    if (auto v = single(r, fn::xnettopco, row, t.xnettop(i))) return v;
    if (auto v = single(r, fn::ynettopco, row, t.ynettop(i))) return v;
    // A capacity beyond the 32-bit range of J (more than about 2.1 GJ) is held
    // at the largest value: such a net stops every rock, as its engineer
    // meant, instead of ending the gathering and leaving a net of capacity 0
    // that every rock passes freely. One without a finite value in J is
    // refused.
    const double joules = r.value(fn::capacity, row) * 1000.0;
    if (!std::isfinite(joules)) return unusable(r, fn::capacity, row, "kJ is too large to be used");
    t.netcapacity(i) = joules >= 2147483647.0    ? std::numeric_limits<int32>::max()
                       : joules <= -2147483648.0 ? std::numeric_limits<int32>::min()
                                                 : *roundToInt32(joules);
  }
  return std::nullopt;
}

// The rock body was computed at the rock shape's OK; a body whose mass
// properties are not finite (a project read from a file, or a shape OK of
// an older program) is refused here.
std::optional<Verdict> checkRockBody(const Project& p) {
  const RockBody& rb = p.run.rock;
  if (std::isfinite(rb.rockarea) && std::isfinite(rb.rockmass) && std::isfinite(rb.rockinertia)) return std::nullopt;
  namespace fr = field::frmrocktypes;
  const FieldId f = rb.rocktype == 14 ? fr::Text5 : fr::text;
  return refuseField(fieldPlace(f, 1) + ": the rock's area, mass or moment of inertia is too large to be used", f, 1);
}

// The start of every rock, and the lever of a round rock at a vertex contact.
// The kinetic energy at the start must fit a single as well: a velocity or
// spin of 1e20 is a finite single, but its energy is not.
std::optional<Verdict> gatherStart(Project& p) {
  namespace fs = field::frmstartposition;
  const ProjectRecord& r = p.record;
  StartState& st = p.run.start;
  if (auto v = single(r, fs::Text5, 1, st.xinitial)) return v;
  if (auto v = single(r, fs::Text6, 1, st.yinitial)) return v;
  if (auto v = single(r, fs::Text7, 1, st.vxinitial)) return v;
  if (auto v = single(r, fs::Text8, 1, st.vyinitial)) return v;
  if (auto v = single(r, fs::Text10, 1, st.winitial)) return v;
  p.run.rock.roundradius = r.value(field::frmrocktypes::text, 1);
  const RockBody& rb = p.run.rock;
  const double vx = st.vxinitial, vy = st.vyinitial, w = st.winitial;
  const float vabs = roundToSingle(std::sqrt(vx * vx + vy * vy));
  const double linear = 0.5 * rb.rockmass * vabs * vabs, spin = 0.5 * rb.rockinertia * w * w;
  if (std::isfinite(roundToSingle(linear / 1000.0)) && std::isfinite(roundToSingle(spin / 1000.0)) &&
      std::isfinite(roundToSingle((linear + spin) / 1000.0)))
    return std::nullopt;
  const FieldId f = !std::isfinite(roundToSingle(spin / 1000.0)) || spin > linear ? fs::Text10
                    : std::abs(vx) >= std::abs(vy)                              ? fs::Text7
                                                                                : fs::Text8;
  return unusable(r, f, 1, "gives the rock a kinetic energy too large to be used");
}

}  // namespace

Verdict gatherInputs(Project& p) {
  for (auto gather : {gatherSlope, gatherSegments, gatherAnalysis, gatherNets})
    if (auto v = gather(p)) return *v;
  if (auto v = checkRockBody(p)) return *v;
  if (auto v = gatherStart(p)) return *v;
  return Verdict::ok();
}

Verdict checkRunSettings(const Project& p) {
  for (const SingleSetting& setting : kSingleSettings) {
    float value = 0;
    if (auto v = single(p.record, setting.field, 1, value)) return *v;
  }
  return Verdict::ok();
}

void copyRecordInputs(const Project& from, Project& to) {
  for (std::uint16_t id = 0; id < kFieldCount; ++id) {
    const FieldId f{id};
    for (int i = 1; i <= fieldInfo(f).count; ++i) to.record.setText(f, i, from.record.text(f, i));
  }
  to.record.xrockdraw = from.record.xrockdraw;
  to.record.yrockdraw = from.record.yrockdraw;
  to.record.rockloopclosed = from.record.rockloopclosed;
  to.record.nanalysis = from.record.nanalysis;
  to.datastatus = from.datastatus;
}

}  // namespace cragwend
