// SPDX-License-Identifier: GPL-3.0-or-later
// The messages the motion engine raises while rocks are dropped ("slide",
// "dead rock", "tr-3<0", "Time Out Error", "rock is too close to the
// slope"), counted instead of shown one by one when the user has turned
// "Show run messages" off, and listed once after the run.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "base/host.h"

namespace cragwend {

class RunMessageTally {
 public:
  // Whether a text is one of the engine's run-time messages.
  static bool isEngineMessage(const std::string& text);

  // Counts m when it is an engine message and returns true; other messages
  // (a file or memory message) are left to be shown.
  bool hold(const Message& m);
  bool empty() const { return counts_.empty(); }
  void clear() { counts_.clear(); }

  // The one box after the run: every message held, in the order it first
  // came, with how often it came.
  Message summary() const;

 private:
  std::vector<std::pair<std::string, int>> counts_;
};

}  // namespace cragwend
