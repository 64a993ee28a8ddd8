// SPDX-License-Identifier: GPL-3.0-or-later
// Confirming every input group; see confirm_groups.h.
#include "run/confirm_groups.h"

#include <string>

#include "editors/analysis_points_editor.h"
#include "editors/coefficients_editor.h"
#include "editors/nets_editor.h"
#include "editors/rock_types_editor.h"
#include "editors/slope_editor.h"
#include "editors/sources_editor.h"
#include "editors/start_position_editor.h"
#include "model/project.h"

namespace cragwend {

namespace {

// Joins the click and the OK in one function with the signature the step table needs.
Verdict okRockShape(Project& p) {
  clickRockOption(p, p.run.rock.rocktype);
  return okRockTypes(p);
}

}  // namespace

// Runs the steps in table order on the same project. Nothing here undoes the groups confirmed
// before a refusal, so the project may be left partly confirmed.
Verdict confirmEveryGroup(Project& p) {
  struct Step {
    const char* group;
    Verdict (*ok)(Project&);
  };
  const Step steps[] = {
      {"slope co-ordinates", okSlope},
      {"restitution coefficients", okRestitution},
      {"rolling and friction coefficients", okRollingFriction},
      {"rock shape", okRockShape},
      {"start position", okStartPosition},
      {"analysis points", okAnalysisPoints},
      {"nets", okNets},
      {"sources and rocks", okSources},
  };
  for (const Step& s : steps) {
    const Verdict v = s.ok(p);
    if (v.done) continue;
    // Only the text of the group's verdict is carried into the new refusal. Without a message the
    // sentence ends at "could not be confirmed", with no colon.
    std::string text = "the " + std::string(s.group) + " could not be confirmed";
    if (v.hasMessage()) text += ": " + v.message.text;
    return Verdict::refuse(std::move(text));
  }
  return Verdict::ok();
}

}  // namespace cragwend
