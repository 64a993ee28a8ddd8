// SPDX-License-Identifier: GPL-3.0-or-later
// Nets editor operations; see nets_editor.h.
#include "editors/nets_editor.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "base/number_text.h"
#include "editors/field_checks.h"
#include "model/project.h"
#include "results/run_plot.h"

namespace cragwend {

namespace {

namespace fn = field::frmnets;

// Maps presets 1 to 4 to their option fields. Anything outside 1 to 3 falls to Option1, so callers
// check the range first.
FieldId presetField(int preset) {
  switch (preset) {
    case 1: return fn::Option025;
    case 2: return fn::option075;
    case 3: return fn::option150;
    default: return fn::Option1;
  }
}

// Capacity text for presets 1 to 3. The default branch serves 3; applyPreset turns 4 away before
// it gets here.
const char* presetText(int preset) {
  switch (preset) {
    case 1: return "250";
    case 2: return "750";
    default: return "1500";
  }
}

}  // namespace

void applyPreset(Project& p, int preset) {
  // Preset 4 returns here too, so choosing it leaves the capacity already in the row.
  if (preset < 1 || preset > 3) return;
  // Walks all ten rows, so a capacity typed over a preset is filled in again in every row where
  // that preset is still selected.
  for (int i = 1; i <= 10; ++i)
    if (p.record.checked(presetField(preset), i)) p.record.setText(fn::capacity, i, presetText(preset));
}

void choosePreset(Project& p, int row, int preset) {
  if (row < 1 || row > 10 || preset < 1 || preset > 4) return;
  // Deselect the others first, so that the selection change of the chosen
  // option (which raises the preset fill) sees a single selected option.
  for (int k = 1; k <= 4; ++k)
    if (k != preset) p.record.setChecked(presetField(k), row, false);
  p.record.setChecked(presetField(preset), row, true);
}

// Out-of-range scroll values are pulled to the nearest end: 0 becomes 1 and 9 becomes 6.
void pageNets(Project& p, int value) { p.views.frmnets.scrollValue = std::clamp(value, 1, 6); }

void previewNets(Project& p) {
  PlotSurface& s = p.surfaces.frmnets_Picture1;
  // Returns before the clear when the surface cannot be fitted, so the earlier picture stays as it
  // was.
  if (!fitToSlope(p, s)) return;
  s.clear();
  namespace fc = field::frmcoordinates;
  const ProjectRecord& r = p.record;
  // n points make n - 1 segments; with no points or one the loop does not run.
  for (int i = 1; i <= p.run.slope.nslopepoints - 1; ++i)
    s.line(static_cast<float>(r.value(fc::Text1, i)), static_cast<float>(r.value(fc::Text2, i)),
           static_cast<float>(r.value(fc::Text1, i + 1)), static_cast<float>(r.value(fc::Text2, i + 1)), colour::black);
  for (int i = 1; i <= 10; ++i)
    s.line(static_cast<float>(r.value(fn::xnetbottom, i)), static_cast<float>(r.value(fn::ynetbottom, i)),
           static_cast<float>(r.value(fn::xnettopco, i)), static_cast<float>(r.value(fn::ynettopco, i)), colour::blue);
}

// The fields of every active net must each be wholly a number (an empty one
// reads as 0).
Verdict okNets(Project& p) {
  const std::pair<FieldId, const char*> fields[] = {
      {fn::xnetbottom, "The base of a net must be given by numbers"},
      {fn::ynetbottom, "The base of a net must be given by numbers"},
      {fn::xnettopco, "The top of a net must be given by numbers"},
      {fn::ynettopco, "The top of a net must be given by numbers"},
      {fn::capacity, "The capacity of a net must be a number"},
  };
  for (int row = 1; row <= 10; ++row) {
    // Unticked rows are passed over, so leftover text in them cannot block the OK.
    if (!p.record.checked(fn::netcheck, row)) continue;
    for (const auto& [f, message] : fields)
      if (auto v = notNumberRefusal(p.record, f, row, message)) return *v;
  }
  // Reached only when every ticked row has passed; a refusal returns earlier and leaves the status
  // unchanged.
  p.datastatus(4) = kConfirmed;
  return Verdict::ok();
}

Verdict toolbarNets(Project& p) {
  if (p.run.slope.nslopepoints == 0) return Verdict::refuse("The Data for the slope co ordinates must be entered first");
  p.datastatus(4) = kRecheck;
  return Verdict::ok();
}

std::optional<double> groundAt(const Project& p, double x, double below) {
  namespace fc = field::frmcoordinates;
  // Empty rows read as 0 and are left out, so the segments below join consecutive filled rows.
  std::vector<std::pair<double, double>> pts;
  for (int i = 1; i <= 50; ++i) {
    const double px = p.record.value(fc::Text1, i), py = p.record.value(fc::Text2, i);
    if (px != 0 && py != 0) pts.emplace_back(px, py);
  }
  std::optional<double> highestBelow, lowest;
  for (size_t i = 1; i < pts.size(); ++i) {
    const auto [ax, ay] = pts[i - 1];
    const auto [bx, by] = pts[i];
    // Skips segments that run backwards or straight up, which also keeps the division below from
    // meeting a zero width. Both ends count as inside, so a shared point is tested with each
    // neighbour.
    if (!(bx > ax) || x < ax || x > bx) continue;
    // Linear interpolation: from (10, 20) to (20, 10), x = 12 gives 20 + 0.2 * -10 = 18.
    const double y = ay + (x - ax) / (bx - ax) * (by - ay);
    if (y <= below && (!highestBelow || y > *highestBelow)) highestBelow = y;
    if (!lowest || y < *lowest) lowest = y;
  }
  // With that 18 as the only ground and below = 15, nothing lies under the limit and the lowest,
  // 18, is returned.
  return highestBelow ? highestBelow : lowest;
}

Verdict snapNetBase(Project& p, int row) {
  const std::string n = std::to_string(row);
  if (row < 1 || row > 10) return Verdict::refuse("Choose a net first: put the cursor in its row");
  const auto x = strictNumber(p.record.text(fn::xnetbottom, row));
  if (!x) return Verdict::refuse("Net " + n + " has no base x: give it first").about(fn::xnetbottom.id, row);
  const auto top = strictNumber(p.record.text(fn::ynettopco, row));
  // The net's top serves as the ceiling, so on overlapping ground the base lands on the surface
  // beneath the net. Without a numeric top the limit is infinite and the highest segment wins.
  const auto ground = groundAt(p, *x, top ? *top : INFINITY);
  if (!ground)
    return Verdict::refuse("The slope does not reach x = " + generalText(*x) + " m, the base of net " + n)
        .about(fn::xnetbottom.id, row);
  // Rounds to the millimetre: 12.34567 becomes 12.346.
  const double base = std::round(*ground * 1000) / 1000;
  // Must be read before the next statement overwrites the base.
  const auto old = strictNumber(p.record.text(fn::ynetbottom, row));
  p.record.setText(fn::ynetbottom, row, generalText(base));
  // Moves the top by the base's change: base 10 to 12.346 takes a top of 13 to 15.346. If either
  // old value was not a number there is no height to keep, and the top stays.
  if (top && old) p.record.setText(fn::ynettopco, row, generalText(std::round((*top + base - *old) * 1000) / 1000));
  return Verdict::ok();
}

}  // namespace cragwend
