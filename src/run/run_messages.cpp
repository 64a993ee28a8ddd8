// SPDX-License-Identifier: GPL-3.0-or-later
// Run messages tally; see run_messages.h.
#include "run/run_messages.h"

#include <algorithm>

namespace cragwend {

// The whole text must match, case included, so a message with extra words around "slide" is not
// counted.
bool RunMessageTally::isEngineMessage(const std::string& text) {
  static const char* const kEngine[] = {"slide", "dead rock", "tr-3<0", "Time Out Error",
                                        "rock is too close to the slope"};
  return std::any_of(std::begin(kEngine), std::end(kEngine), [&](const char* e) { return text == e; });
}

// New texts go to the end of counts_, which keeps summary in order of first arrival. A refused
// message leaves the tally untouched.
bool RunMessageTally::hold(const Message& m) {
  if (!isEngineMessage(m.text)) return false;
  auto it = std::find_if(counts_.begin(), counts_.end(), [&](const auto& c) { return c.first == m.text; });
  if (it == counts_.end()) counts_.emplace_back(m.text, 1);
  else ++it->second;
  return true;
}

// Does not clear the tally. Two held "slide" messages give the line "slide": 2 times under the
// heading, and an empty tally gives the heading alone.
Message RunMessageTally::summary() const {
  std::string text = "Messages of the run, not shown while it ran:";
  for (const auto& [message, n] : counts_)
    text += "\n\"" + message + "\": " + std::to_string(n) + (n == 1 ? " time" : " times");
  return Message{text, "Run messages", true};
}

}  // namespace cragwend
