// SPDX-License-Identifier: GPL-3.0-or-later
// Net capture: whether the rock's centre passed through a catch net during
// a part of a step, and what the net did to it.
#pragma once

namespace cragwend {

struct EngineContext;

struct NetPass {
  enum class Outcome { None, Stopped, BrokeThrough };
  Outcome outcome = Outcome::None;
  float factor = 1;  // velocities and spin were multiplied by it (break-through)
};

// Called after a part of a step without slope contact, in which the centre
// moved from (xfrom, yfrom) to where the rock is now (cs.now). Stopped: the
// net holds the rock (the caller ends it, mode 4); BrokeThrough has scaled
// cs.now's velocities and spin and marked the net as broken for this rock.
NetPass passnet(EngineContext& ctx, double xfrom, double yfrom);

}  // namespace cragwend
