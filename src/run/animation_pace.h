// SPDX-License-Identifier: GPL-3.0-or-later
// The pace of an animated run, so that it can be watched: a number of rocks
// per second (0: as fast as the machine goes). The run reports each time
// step and each finished rock; the pace says by when, in seconds from the
// run's start, the work done so far is due, and the host waits (painting
// and taking Stop) until then. Within a rock the steps are spread by the
// number of steps the rocks before it took on average (the first by a
// guess), so a rock's path grows at an even speed.
#pragma once

namespace cragwend {

class AnimationPace {
 public:
  // The rocks per second shown in the run window's choice, and its captions.
  static constexpr double kChoices[] = {0, 20, 10, 5, 2, 1, 0.5};
  static constexpr int kChoiceCount = 7;

  void start(double rocksPerSecond);
  bool active() const { return rate_ > 0; }
  void step() { ++steps_; }
  void rockDone(int rocksDone);
  // Seconds after the start by which the steps and rocks so far are due.
  double dueAt() const;

 private:
  double rate_ = 0;
  int rocks_ = 0;       // rocks finished
  long steps_ = 0;      // steps of the rock under way
  long doneSteps_ = 0;  // steps of the rocks finished
};

// "As fast as possible", "20 rocks per second", "1 rock per second", "0.5 rocks per second".
const char* paceCaption(int choice);

}  // namespace cragwend
