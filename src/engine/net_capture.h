// SPDX-License-Identifier: GPL-3.0-or-later
// Net capture: whether the rock's centre passed through a catch net during
// a step, and what the net did to it.
#pragma once

namespace cragwend {

struct EngineContext;

struct NetPass {
  enum class Outcome { None, Stopped, BrokeThrough };
  Outcome outcome = Outcome::None;
  float factor = 1;  // velocities and spin were multiplied by it (break-through)
};

// Called after a step without slope contact at step > 0, with the new state
// written at index step. Stopped sets mode 4; BrokeThrough has scaled the
// velocities and spin at index step and marked the net as broken for this
// rock.
NetPass passnet(EngineContext& ctx);

}  // namespace cragwend
