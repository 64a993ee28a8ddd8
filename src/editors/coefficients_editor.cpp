// SPDX-License-Identifier: GPL-3.0-or-later
// Region-table editor operations; see coefficients_editor.h.
#include "editors/coefficients_editor.h"

#include <algorithm>
#include <optional>

#include "editors/field_checks.h"
#include "model/project.h"

namespace cragwend {

namespace {

const char* const kNoSlope = "The Data for the slope co ordinates must be entered first";

// The last region lies between the last two slope points, so 8 points mark row 7. Without points
// the row becomes -1, which redRegionSlot reports as slot 0.
void markLastRegion(const Project& p, RegionTableView& view) { view.redRow = p.run.slope.nslopepoints - 1; }

// A field of region i refused when its text is not wholly a number or its
// value lies outside lo..hi; the deviations (no range) only for their text.
struct RegionCheck {
  FieldId field;
  const char* message;
  // Both bounds are themselves allowed; they are ignored when ranged is false.
  double lo, hi;
  bool ranged;
};

// The text is checked before the value because the value rule reads "0,6" as 0, which would pass a
// range of 0 to 1. An empty field also reads as 0 and passes the ranges used here.
std::optional<Verdict> regionRefusal(const Project& p, const RegionCheck& c, int i) {
  if (auto v = notNumberRefusal(p.record, c.field, i, c.message)) return v;
  const double value = p.record.value(c.field, i);
  if (c.ranged && (value < c.lo || value > c.hi)) return refuseField(c.message, c.field, i);
  return std::nullopt;
}

// Regions 1..nsegments in order; within a region the checks in table order.
template <size_t N>
Verdict checkRegions(Project& p, const RegionCheck (&checks)[N], int group) {
  // Returns at the first refusal, so the user sees one message at a time and the group's status
  // stays unchanged. Regions beyond 50 are not checked.
  for (int i = 1; i <= p.run.slope.nsegments && i <= 50; ++i)
    for (const RegionCheck& c : checks)
      if (auto v = regionRefusal(p, c, i)) return *v;
  p.datastatus(group) = kConfirmed;
  return Verdict::ok();
}

}  // namespace

Verdict okRestitution(Project& p) {
  namespace f = field::frmcoefficients;
  // The order of the rows decides which fault is reported first within a region. The 0, 0 of the
  // deviations are placeholders, since those rows are not ranged.
  static const RegionCheck checks[] = {
      {f::Text1, "The value of en must lie between 0 and 1", 0, 1, true},
      {f::Text2, "The value of et must lie between 0 and 1", 0, 1, true},
      {f::Text4, "The deviation of en must be a number", 0, 0, false},
      {f::Text5, "The deviation of et must be a number", 0, 0, false},
  };
  return checkRegions(p, checks, 2);
}

Verdict okRollingFriction(Project& p) {
  namespace f = field::frmcoefficients2;
  static const RegionCheck checks[] = {
      {f::Text1, "The value of Rolling Resistance must lie between 0 and 1", 0, 1, true},
      {f::Text2, "The value of the ledge deviation must lie between -180 and 180", -180, 180, true},
      {f::Text3, "The value of mu must lie between 0 and 1", 0, 1, true},
      {f::Text4, "The deviation of the Rolling Resistance must be a number", 0, 0, false},
      {f::text6, "The deviation of mu must be a number", 0, 0, false},
  };
  // Group 7 must match the one toolbarRollingFriction sets to recheck, just as okRestitution and
  // toolbarRestitution share group 2.
  return checkRegions(p, checks, 7);
}

Verdict toolbarRestitution(Project& p) {
  if (p.run.slope.nslopepoints == 0) return Verdict::refuse(kNoSlope);
  // Opening the editor withdraws an earlier confirmation; a successful okRestitution gives it
  // back.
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
  // A page holds 25 regions, so 26 is the last useful start: it shows regions 26 to 50.
  view.scrollValue = std::clamp(value, 1, 26);
  markLastRegion(p, view);
}

int redRegionSlot(const Project&, const RegionTableView& view) {
  const int row = view.redRow;
  // With scroll value 10 the page covers rows 10 to 34: row 12 gives slot 3, row 35 gives 0.
  if (row < 1 || row < view.scrollValue || row > view.scrollValue + 24) return 0;
  return row - view.scrollValue + 1;
}

}  // namespace cragwend
