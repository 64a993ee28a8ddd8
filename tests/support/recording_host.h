// SPDX-License-Identifier: GPL-3.0-or-later
// A host that records what the core tells the user, for tests.
#pragma once

#include <string>
#include <vector>

#include "base/host.h"

namespace cragwend::test {

class RecordingHost : public Host {
 public:
  void message(const Message& m) override { messages.push_back(m); }
  void setBusy(bool busy) override { busyCalls.push_back(busy); }
  void setProgressMaximum(int maximum) override { progressMaximum = maximum; }
  void setProgressValue(int value) override { progressValues.push_back(value); }

  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const auto& m : messages) out.push_back(m.text);
    return out;
  }

  std::vector<Message> messages;
  std::vector<bool> busyCalls;
  int progressMaximum = -1;
  std::vector<int> progressValues;
};

}  // namespace cragwend::test
