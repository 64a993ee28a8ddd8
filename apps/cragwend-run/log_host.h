// SPDX-License-Identifier: GPL-3.0-or-later
// The host of cragwend-run: messages to standard error, each text once
// (a repeat is counted and summed up at the end, with the first rocks it
// came from), and the progress on standard error: a line kept up to date
// on a terminal, otherwise (a batch log) a line once the first rocks are
// done and then every few seconds, with the rocks done, the rate and the
// time left.
#pragma once

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "base/host.h"

namespace cragwend::run {

class LogHost : public Host {
 public:
  LogHost();
  void message(const Message& m) override;
  void setBusy(bool) override {}
  void setProgressMaximum(int maximum) override;
  void setProgressValue(int value) override;
  // True once a stop signal came (interrupt.h).
  bool stopRequested() override;
  int messages() const { return messages_; }
  // Prints how often each repeated message came; called once the rocks are done.
  void summariseMessages();

 private:
  struct Seen {
    int count = 0;
    std::vector<int> rocks;  // the first few rocks it came from, where known
  };
  bool terminal_;
  int maximum_ = 0;
  int value_ = 0;
  bool lineOpen_ = false;
  int messages_ = 0;
  std::map<std::string, Seen> seen_;
  std::vector<std::string> order_;
  std::chrono::steady_clock::time_point started_, lastLine_;
};

}  // namespace cragwend::run
