// SPDX-License-Identifier: GPL-3.0-or-later
// The messages the motion engine raises while rocks are dropped ("slide",
// "dead rock", "tr-3<0", "Time Out Error", "rock is too close to the
// slope"). A run of hundreds of rocks can raise one per rock, so the program
// never shows them one box at a time: they are gathered in a list, one entry
// per text with how often it came and the rocks that raised it, which the
// run window shows while the run goes on and after it.
#pragma once

#include <string>
#include <vector>

#include "base/host.h"

namespace cragwend {

class RockResults;
struct SlopeState;

struct RunMessageEntry {
  std::string text;
  int count = 0;
  std::vector<int> rocks;  // every rock that raised it, in order (0: no rock known)
};

class RunMessageList {
 public:
  // Whether a text is one of the engine's run-time messages.
  static bool isEngineMessage(const std::string& text);
  // The entry that takes over "Time Out Error" for a rock that in truth
  // flew off the end of the profile.
  static constexpr const char* kLeftProfile = "The rock left the profile";

  // Adds m when it is an engine message and returns true; other messages (a
  // file or memory message) are left to be shown.
  bool add(const Message& m);
  bool empty() const { return entries_.empty(); }
  void clear();
  const std::vector<RunMessageEntry>& entries() const { return entries_; }
  // Messages gathered in all.
  int total() const;
  // Grows with every change, so a view repaints only when it must.
  int revision() const { return revision_; }

  // After the run: a "Time Out Error" of a rock that ended beyond the
  // profile's x range is reported as the rock leaving the profile.
  void reportLeftProfile(const RockResults& results, const SlopeState& slope);

 private:
  RunMessageEntry& entry(const std::string& text);
  std::vector<RunMessageEntry> entries_;
  int revision_ = 0;
};

// "rock 4", "rocks 3, 7, 12, 20, 31 and 52 more": the first few rocks of
// an entry; "" when no rock is known.
std::string firstRocksText(const RunMessageEntry& e, int shown = 5);

// "57 run messages" or "1 run message".
std::string runMessageCountText(int n);

}  // namespace cragwend
