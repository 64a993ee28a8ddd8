// SPDX-License-Identifier: GPL-3.0-or-later
// What the motion engine works on, and all it reaches of the world: the run
// state (slope, targets, settings, rock body, current rock, contact record),
// the random generator, and a sink for what it reports. The engine never
// sees the project, its field texts or a window's surface; whatever it
// needs from the editors is gathered into the run state before the run.
#pragma once

#include "base/colours.h"
#include "base/host.h"
#include "model/net_events.h"

namespace cragwend {

struct RunState;
class UniformRandom;

// What an impact did to the rock's kinetic energy at step index `step`,
// translational plus rotational about the centroid (J).
struct EnergyExchange {
  enum class Kind { Impact };
  Kind kind;
  int step;
  float before, after;
};

// Where the engine's reports go. The ordinary run draws the marks on the run
// plot and shows the messages; a parallel worker keeps the messages and net
// events for the main thread and drops the marks.
class EngineSink {
 public:
  virtual ~EngineSink() = default;
  // Animation marks on the run plot, in world co-ordinates (m).
  virtual void circle(float x, float y, float radius, Rgb colour) = 0;
  virtual void line(float x1, float y1, float x2, float y2, Rgb colour) = 0;
  // A run-time message of the engine ("Time Out Error", "dead rock").
  virtual void message(const Message& m) = 0;
  // Called every time step; the program may repaint here. Must be cheap.
  virtual void idle() {}
  // The rock's centre crossed an active net (rock is left 0: the sink knows
  // which rock it is dropping and stamps it).
  virtual void netEvent(const NetEvent& e) = 0;
  // Every impact, for checks of the engine's energy balance; the ordinary
  // run has no use for it.
  virtual void energyExchange(const EnergyExchange&) {}

  void message(std::string text, std::string title = {}, bool information = false) {
    message(Message{std::move(text), std::move(title), information});
  }
};

// A sink that keeps nothing: for tests and benchmarks of the engine alone.
class NullEngineSink : public EngineSink {
 public:
  void circle(float, float, float, Rgb) override {}
  void line(float, float, float, float, Rgb) override {}
  void message(const Message&) override {}
  void netEvent(const NetEvent&) override {}
};

struct EngineContext {
  RunState& run;       // read and written by every mode
  UniformRandom& rng;  // the deviations of impacts, rolling, friction and ledges
  EngineSink& sink;
};

}  // namespace cragwend
