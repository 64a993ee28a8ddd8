// Placeholder until the motion engine lands: ends the rock at rest.
#include "engine/motion_modes.h"
#include "model/project.h"

namespace cragwend {

void rollmode(Project& p) { p.run.cur.mode = 4; }

}  // namespace cragwend
