// SPDX-License-Identifier: GPL-3.0-or-later
// Applying a candidate; see apply_candidate.h.
#include "calibration/apply_candidate.h"

#include "base/number_text.h"
#include "editors/rock_types_editor.h"
#include "editors/sources_editor.h"
#include "editors/start_position_editor.h"
#include "model/project.h"
#include "model/rock_shapes.h"

namespace cragwend {

namespace {

namespace fr = field::frmrocktypes;

// Takes one of two routes: with a single population, or for type 14, the shape goes into the
// population list; otherwise it goes through the rock option and its dimension fields.
Verdict applyShape(Project& p, const RockPopulation& s) {
  if (p.sources.populations.size() == 1 || s.rocktype == 14) {
    RockPopulation rock;
    // A lone population is copied so that what the shape doesn't set is kept; otherwise density
    // and thickness come from the record, and the new entry replaces the whole list.
    if (p.sources.populations.size() == 1) {
      rock = p.sources.populations.front();
    } else {
      rock.density = p.record.value(fr::Text5);
      rock.thickness = p.record.value(fr::Text1);
    }
    rock.rocktype = s.rocktype;
    rock.a = s.a, rock.b = s.b, rock.c = s.c, rock.h = s.h;
    rock.polygon = s.polygon;
    p.sources.populations = {rock};
    return okSources(p);
  }
  clickRockOption(p, s.rocktype);
  const std::array<bool, 5> shown = shapeDimensions(s.rocktype);
  const double dims[5] = {0, s.a, s.b, s.c, s.h};
  // Slot 0 only pads the index; a dimension the type doesn't show is blanked, so no old number
  // stays behind.
  for (int d = 1; d <= 4; ++d) p.record.setText(fr::text, d, shown[static_cast<size_t>(d)] ? generalText(dims[d]) : "");
  p.datastatus(3) = kRecheck;
  return okRockTypes(p);
}

}  // namespace

Verdict applyCandidate(Project& p, const Calibration& c, const Candidate& k) {
  const std::vector<std::vector<int>>& regions = c.profiles().front().regions();
  // Regions {1, 2} and {3} with values 0.5 and 0.8 put 0.5 in fields 1 and 2, 0.8 in 3.
  for (size_t i = 0; i < regions.size() && i < k.values.size(); ++i) {
    const FieldId f = coefficientField(c.space().parameters[i].coefficient);
    for (int r : regions[i]) p.record.setText(f, r, generalText(k.values[i]));
  }
  if (k.shape < 0) return Verdict::ok();
  // A refusal ends here, with the coefficients already written.
  if (const Verdict v = applyShape(p, c.space().shapes[static_cast<size_t>(k.shape)].shape); !v.done) return v;
  p.datastatus(5) = kRecheck;
  return okStartPosition(p);
}

}  // namespace cragwend
