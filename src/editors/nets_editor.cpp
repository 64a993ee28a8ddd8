// SPDX-License-Identifier: GPL-3.0-or-later
// Nets editor operations; see nets_editor.h.
#include "editors/nets_editor.h"

#include <algorithm>
#include <utility>

#include "editors/field_checks.h"
#include "model/project.h"
#include "results/run_plot.h"

namespace cragwend {

namespace {

namespace fn = field::frmnets;

// Values other than 1 to 3 fall to Option1, the user-defined choice, so callers check the range
// first.
FieldId presetField(int preset) {
  switch (preset) {
    case 1: return fn::Option025;
    case 2: return fn::option075;
    case 3: return fn::option150;
    default: return fn::Option1;
  }
}

// Preset 4 has no capacity of its own but would get "1500" here; applyPreset turns it away before
// calling.
const char* presetText(int preset) {
  switch (preset) {
    case 1: return "250";
    case 2: return "750";
    default: return "1500";
  }
}

}  // namespace

// Rows with a different option selected keep their capacity text, and so does a user-defined row,
// since preset 4 returns at once.
void applyPreset(Project& p, int preset) {
  if (preset < 1 || preset > 3) return;
  for (int i = 1; i <= 10; ++i)
    if (p.record.checked(presetField(preset), i)) p.record.setText(fn::capacity, i, presetText(preset));
}

// Changes the four option states of one row and writes no capacity text itself; a row or preset
// out of range is ignored.
void choosePreset(Project& p, int row, int preset) {
  if (row < 1 || row > 10 || preset < 1 || preset > 4) return;
  // Deselect the others first, so that the selection change of the chosen
  // option (which raises the preset fill) sees a single selected option.
  for (int k = 1; k <= 4; ++k)
    if (k != preset) p.record.setChecked(presetField(k), row, false);
  p.record.setChecked(presetField(preset), row, true);
}

void pageNets(Project& p, int value) { p.views.frmnets.scrollValue = std::clamp(value, 1, 6); }

void previewNets(Project& p) {
  PlotSurface& s = p.surfaces.frmnets_Picture1;
  // The fit is tried before clearing, so when it fails the surface is not cleared or redrawn here.
  if (!fitToSlope(p, s)) return;
  s.clear();
  namespace fc = field::frmcoordinates;
  const ProjectRecord& r = p.record;
  for (int i = 1; i <= p.run.slope.nslopepoints - 1; ++i)
    s.line(static_cast<float>(r.value(fc::Text1, i)), static_cast<float>(r.value(fc::Text2, i)),
           static_cast<float>(r.value(fc::Text1, i + 1)), static_cast<float>(r.value(fc::Text2, i + 1)), colour::black);
  // The ten rows are drawn whether or not netcheck is set. A row with empty fields reads as 0 and
  // shrinks to a line from (0, 0) to (0, 0).
  for (int i = 1; i <= 10; ++i)
    s.line(static_cast<float>(r.value(fn::xnetbottom, i)), static_cast<float>(r.value(fn::ynetbottom, i)),
           static_cast<float>(r.value(fn::xnettopco, i)), static_cast<float>(r.value(fn::ynettopco, i)), colour::blue);
}

// The fields of every active net must each be wholly a number (an empty one
// reads as 0).
Verdict okNets(Project& p) {
  // The order decides which field of a row is reported first: base, then top, then capacity.
  const std::pair<FieldId, const char*> fields[] = {
      {fn::xnetbottom, "The base of a net must be given by numbers"},
      {fn::ynetbottom, "The base of a net must be given by numbers"},
      {fn::xnettopco, "The top of a net must be given by numbers"},
      {fn::ynettopco, "The top of a net must be given by numbers"},
      {fn::capacity, "The capacity of a net must be a number"},
  };
  for (int row = 1; row <= 10; ++row) {
    // Unreadable text in a net that is switched off does not block OK.
    if (!p.record.checked(fn::netcheck, row)) continue;
    for (const auto& [f, message] : fields)
      if (auto v = notNumberRefusal(p.record, f, row, message)) return *v;
  }
  // Reached when no checked net was refused, which includes the case of no checked nets. After a
  // refusal group 4 keeps its earlier status, such as the recheck set by toolbarNets.
  p.datastatus(4) = kConfirmed;
  return Verdict::ok();
}

// Without a slope the status of group 4 is left alone; otherwise it stays at recheck until okNets
// succeeds.
Verdict toolbarNets(Project& p) {
  if (p.run.slope.nslopepoints == 0) return Verdict::refuse("The Data for the slope co ordinates must be entered first");
  p.datastatus(4) = kRecheck;
  return Verdict::ok();
}

}  // namespace cragwend
