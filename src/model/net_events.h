// SPDX-License-Identifier: GPL-3.0-or-later
// What happened each time a rock's centre crossed an active net during a
// run: the net capture appends one event per crossing, in the order the
// rocks meet the nets (rock by rock, then step by step).
#pragma once

#include <vector>

namespace cragwend {

struct NetEvent {
  enum class Outcome {
    Caught,        // the net held the rock (its energy was below the capacity)
    BrokeThrough,  // the rock tore the net and went on with what energy it had left
    PassedFreely,  // the rock crossed a net it had already broken
  };
  int rock = 0;  // 1..nit
  int net = 0;   // 1..nnets, the active nets in the order of the nets window
  Outcome outcome = Outcome::Caught;
  // Where the centre's path crossed the net, measured along the net from its
  // base point towards its top point, m.
  float height = 0;
  // Kinetic energy (translation and rotation) at the crossing, before the
  // net absorbed any of it, kJ.
  float energy = 0;
  // The path came from the side of the net the rock started on (from
  // upslope); false for a rock that came back at the net from beyond it.
  bool fromStartSide = true;
};

// The events of the run being made and of the last run.
struct NetEventLog {
  int rock = 0;  // the rock now being dropped; stamps the events
  std::vector<NetEvent> events;
};

}  // namespace cragwend
