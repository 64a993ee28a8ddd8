// Region-table editor operations; see coefficients_editor.h.
#include "editors/coefficients_editor.h"

#include <algorithm>

#include "model/project.h"

namespace cragwend {

namespace {

const char* const kNoSlope = "The Data for the slope co ordinates must be entered first";

void markLastRegion(const Project& p, RegionTableView& view) { view.redRow = p.run.slope.nslopepoints - 1; }

}  // namespace

Verdict okRestitution(Project& p) {
  namespace f = field::frmcoefficients;
  for (int i = 1; i <= p.run.slope.nsegments && i <= 50; ++i) {
    const double en = p.record.value(f::Text1, i), et = p.record.value(f::Text2, i);
    if (en < 0 || en > 1) return Verdict::refuse("The value of en must lie between 0 and 1");
    if (et < 0 || et > 1) return Verdict::refuse("The value of et must lie between 0 and 1");
  }
  p.datastatus(2) = kConfirmed;
  return Verdict::ok();
}

Verdict okRollingFriction(Project& p) {
  namespace f = field::frmcoefficients2;
  for (int i = 1; i <= p.run.slope.nsegments && i <= 50; ++i) {
    const double rr = p.record.value(f::Text1, i), ledge = p.record.value(f::Text2, i);
    const double mu = p.record.value(f::Text3, i);
    if (rr < 0 || rr > 1) return Verdict::refuse("The value of Rolling Resistance must lie between 0 and 1");
    if (ledge < -180 || ledge > 180)
      return Verdict::refuse("The value of the ledge deviation must lie between -180 and 180");
    if (mu < 0 || mu > 1) return Verdict::refuse("The value of mu must lie between 0 and 1");
  }
  p.datastatus(7) = kConfirmed;
  return Verdict::ok();
}

Verdict toolbarRestitution(Project& p) {
  if (p.run.slope.nslopepoints == 0) return Verdict::refuse(kNoSlope);
  p.datastatus(2) = kRecheck;
  markLastRegion(p, p.views.frmcoefficients);
  return Verdict::ok();
}

Verdict toolbarRollingFriction(Project& p) {
  if (p.run.slope.nslopepoints == 0) return Verdict::refuse(kNoSlope);
  p.datastatus(7) = kRecheck;
  markLastRegion(p, p.views.frmcoefficients2);
  return Verdict::ok();
}

void pageRegionTable(const Project& p, RegionTableView& view, int value) {
  view.scrollValue = std::clamp(value, 1, 26);
  markLastRegion(p, view);
}

int redRegionSlot(const Project&, const RegionTableView& view) {
  const int row = view.redRow;
  if (row < 1 || row < view.scrollValue || row > view.scrollValue + 24) return 0;
  return row - view.scrollValue + 1;
}

}  // namespace cragwend
