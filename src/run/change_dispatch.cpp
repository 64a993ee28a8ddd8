// SPDX-License-Identifier: GPL-3.0-or-later
// The core's handling of field changes: whatever sets a text (typing, the
// file reader, a button of the program) raises the same consequences here.
#include "editors/analysis_points_editor.h"
#include "editors/nets_editor.h"
#include "editors/slope_editor.h"
#include "editors/start_position_editor.h"
#include "run/open_project.h"

namespace cragwend {

OpenProject::OpenProject(Host* host) : Project(host) {
  listener_ = record.addListener([this](FieldId f, int i) { onFieldChanged(*this, f, i); });
}

OpenProject::~OpenProject() { record.removeListener(listener_); }

void onFieldChanged(Project& p, FieldId f, int index) {
  namespace fn = field::frmnets;
  if (f == field::frmcoordinates::Text1 || f == field::frmcoordinates::Text2) {
    slopePreviewRedraw(p);
  } else if (f == field::frmstartposition::Text5 || f == field::frmstartposition::Text6) {
    redrawStartPosition(p);
  } else if (f == field::frmanalysispoints::Text1) {
    analysisFieldChanged(p);
  } else if (f == fn::Option025 || f == fn::option075 || f == fn::option150) {
    if (!p.record.checked(f, index)) return;
    applyPreset(p, f == fn::Option025 ? 1 : f == fn::option075 ? 2 : 3);
  } else if (f == field::frmgrid::txtxspace) {
    p.run.plot.xgridspace = static_cast<float>(p.record.value(f));
  } else if (f == field::frmgrid::txtyspace) {
    p.run.plot.ygridspace = static_cast<float>(p.record.value(f));
  }
}

}  // namespace cragwend
