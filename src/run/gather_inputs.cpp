// Input gathering; see gather_inputs.h.
#include "run/gather_inputs.h"

#include <cmath>
#include <limits>
#include <vector>

#include "base/number_text.h"
#include "model/project.h"

namespace cragwend {

namespace {

void gatherSlope(Project& p) {
  namespace fc = field::frmcoordinates;
  SlopeState& s = p.run.slope;
  const ProjectRecord& r = p.record;
  const int n = s.nslopepoints;
  s.xslope.redim(1, n);
  s.yslope.redim(1, n);
  for (int i = 1; i <= n; ++i) {
    s.xslope(i) = roundToSingle(r.value(fc::Text1, i));
    s.yslope(i) = roundToSingle(r.value(fc::Text2, i));
  }
  s.nsegments = static_cast<int16>(n - 1);
}

void gatherSegments(Project& p) {
  namespace f1 = field::frmcoefficients;
  namespace f2 = field::frmcoefficients2;
  SlopeState& s = p.run.slope;
  const ProjectRecord& r = p.record;
  const int n = s.nsegments;
  for (auto* a : {&s.enslope, &s.etslope, &s.endev, &s.etdev, &s.friction, &s.rollres,
                  &s.rollresdev, &s.ledgedev, &s.frictiondev})
    a->redim(1, n);
  for (int i = 1; i <= n; ++i) {
    s.enslope(i) = roundToSingle(r.value(f1::Text1, i));
    s.etslope(i) = roundToSingle(r.value(f1::Text2, i) * -1.0);
    s.endev(i) = roundToSingle(r.value(f1::Text4, i));
    s.etdev(i) = roundToSingle(r.value(f1::Text5, i));
    s.rollres(i) = roundToSingle(r.value(f2::Text1, i));
    s.ledgedev(i) = roundToSingle(r.value(f2::Text2, i));
    s.friction(i) = roundToSingle(r.value(f2::Text3, i));
    s.rollresdev(i) = roundToSingle(r.value(f2::Text4, i));
    s.frictiondev(i) = roundToSingle(r.value(f2::text6, i));
  }
}

void gatherAnalysis(Project& p) {
  AnalysisAndNets& t = p.run.targets;
  const int n = p.record.nanalysis;
  t.xanalysis.redim(0, n);
  for (int i = 1; i <= n; ++i) t.xanalysis(i) = roundToSingle(p.record.value(field::frmanalysispoints::Text1, i));
}

void gatherNets(Project& p) {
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
    t.xnetbase(i) = roundToSingle(r.value(fn::xnetbottom, row));
    t.ynetbase(i) = roundToSingle(r.value(fn::ynetbottom, row));
    t.xnettop(i) = roundToSingle(r.value(fn::xnettopco, row));
    t.ynettop(i) = roundToSingle(r.value(fn::ynettopco, row));
    // A capacity beyond the 32-bit range of J (more than about 2.1 GJ) is held
    // at the largest value: such a net stops every rock, as its engineer
    // meant, instead of ending the gathering and leaving a net of capacity 0
    // that every rock passes freely.
    const double joules = r.value(fn::capacity, row) * 1000.0;
    if (std::isnan(joules)) return;
    t.netcapacity(i) = joules >= 2147483647.0    ? std::numeric_limits<int32>::max()
                       : joules <= -2147483648.0 ? std::numeric_limits<int32>::min()
                                                 : *roundToInt32(joules);
  }
}

// The start of every rock, and the lever of a round rock at a vertex contact.
void gatherStart(Project& p) {
  namespace fs = field::frmstartposition;
  const ProjectRecord& r = p.record;
  StartState& st = p.run.start;
  st.xinitial = roundToSingle(r.value(fs::Text5));
  st.yinitial = roundToSingle(r.value(fs::Text6));
  st.vxinitial = roundToSingle(r.value(fs::Text7));
  st.vyinitial = roundToSingle(r.value(fs::Text8));
  st.winitial = roundToSingle(r.value(fs::Text10));
  p.run.rock.roundradius = r.value(field::frmrocktypes::text, 1);
}

}  // namespace

void gatherInputs(Project& p) {
  gatherSlope(p);
  gatherSegments(p);
  gatherAnalysis(p);
  gatherNets(p);
  gatherStart(p);
}

}  // namespace cragwend
