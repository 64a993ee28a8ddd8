// Projects the benchmarks run: the default project confirmed through the
// editors as an engineer would confirm it, with the rock of choice.
#pragma once

#include <stdexcept>
#include <string>

#include "editors/analysis_points_editor.h"
#include "editors/coefficients_editor.h"
#include "editors/nets_editor.h"
#include "editors/slope_editor.h"
#include "editors/start_position_editor.h"
#include "model/project.h"
#include "model/rock_body.h"

namespace cragwend::bench {

inline void require(const Verdict& v, const char* what) {
  if (!v.done) throw std::runtime_error(std::string(what) + ": " + v.message.text);
}

// Confirms every group of the default project with shape `rocktype` and
// its dimensions a and b; nit rocks, no animation.
inline void confirmDefault(Project& p, int rocktype, const char* a, const char* b, int nit) {
  namespace fr = field::frmrocktypes;
  require(okSlope(p), "slope");
  require(okRestitution(p), "restitution");
  require(okRollingFriction(p), "rolling and friction");
  clickRockOption(p, rocktype);
  p.record.setText(fr::text, 1, a);
  p.record.setText(fr::text, 2, b);
  require(okRockTypes(p), "rock shape");
  require(okStartPosition(p), "start position");
  require(okAnalysisPoints(p), "analysis points");
  require(okNets(p), "nets");
  p.record.setText(field::Form1::Text24, std::to_string(nit));
  p.record.setChecked(field::Form1::Check1, 1, false);
}

}  // namespace cragwend::bench
