// SPDX-License-Identifier: GPL-3.0-or-later
// Animation pace; see animation_pace.h.
#include "run/animation_pace.h"

#include <algorithm>

namespace cragwend {

namespace {
// The steps a first rock is thought to take before any rock has ended.
constexpr double kFirstRockSteps = 1000;
}  // namespace

void AnimationPace::start(double rocksPerSecond) {
  rate_ = rocksPerSecond > 0 ? rocksPerSecond : 0;
  rocks_ = 0;
  steps_ = 0;
  doneSteps_ = 0;
}

void AnimationPace::rockDone(int rocksDone) {
  if (rocksDone <= rocks_) return;
  doneSteps_ += steps_;
  steps_ = 0;
  rocks_ = rocksDone;
}

double AnimationPace::dueAt() const {
  if (rate_ <= 0) return 0;
  const double perRock = rocks_ > 0 ? std::max(1.0, static_cast<double>(doneSteps_) / rocks_) : kFirstRockSteps;
  // A rock longer than the average waits at its end, not beyond it.
  const double within = std::min(1.0, static_cast<double>(steps_) / perRock);
  return (rocks_ + within) / rate_;
}

const char* paceCaption(int choice) {
  static const char* const kCaptions[] = {"As fast as possible", "20 rocks per second", "10 rocks per second",
                                          "5 rocks per second",  "2 rocks per second",  "1 rock per second",
                                          "0.5 rocks per second"};
  return choice >= 0 && choice < AnimationPace::kChoiceCount ? kCaptions[choice] : "";
}

}  // namespace cragwend
