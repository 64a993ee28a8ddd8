// SPDX-License-Identifier: GPL-3.0-or-later
// The rock's stored steps: how the motion modes begin a rock, complete a
// step and end a rock.
//
// Stored step s holds the rock at time s dt: its centre, velocities and
// spin. A mode works on cs.now, the rock as it is, and on cs.stepleft, the
// time still to go of the step at index `step`; a step may pass through
// several modes, and a mode hands the rest of the step to the next.
#pragma once

namespace cragwend {

struct EngineContext;

// At step 0: takes the start the driver left at index 0 as the rock's
// motion, stands the rock there (a rock that touches the slope at its start
// is an index fault, as there is no step before it), and starts step 1.
void beginRock(EngineContext& ctx);

// The step at index `step` is complete (cs.now at its end): stores it, with
// `contact` when the rock touched or held the slope in it, and starts the
// next. Then the rock ends (mode 5) when its centre has passed beyond the
// ends of the profile or below its lowest point, or (mode 4) when it has
// stayed in place (rest_rule.h). True while it goes on.
bool completeStep(EngineContext& ctx, bool contact);

// Ends the rock within the step at index `step`: stores cs.now there and
// sets the mode (4 at rest, in a net or by a stop rule).
void endRockHere(EngineContext& ctx, int mode, bool contact);

// Counts an impact or a change of mode. True when more of them have come
// within kEventWindow of the rock's time than any rock moving freely could
// give (kMostEvents): the rock is jammed between its contacts, and the
// caller ends it at rest where it is. kMostImpacts of them within the
// window keep a rock that bounces on the slope (the window is the rock's
// time, not a step, so the time step does not decide).
inline constexpr double kEventWindow = 0.005;  // s
inline constexpr int kMostEvents = 64;
inline constexpr int kMostImpacts = 16;
bool jammed(EngineContext& ctx);

// The rock's time now (s): the step being made, less what is left of it.
double rockTime(const EngineContext& ctx);

// The part of a step below which the step counts as complete (s).
inline constexpr double kStepDone = 1e-9;

}  // namespace cragwend
