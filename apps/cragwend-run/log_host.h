// SPDX-License-Identifier: GPL-3.0-or-later
// The host of cragwend-run: messages to standard error, and a progress
// line on standard error while it is a terminal.
#pragma once

#include "base/host.h"

namespace cragwend::run {

class LogHost : public Host {
 public:
  LogHost();
  void message(const Message& m) override;
  void setBusy(bool) override {}
  void setProgressMaximum(int maximum) override;
  void setProgressValue(int value) override;
  int messages() const { return messages_; }

 private:
  bool terminal_;
  int maximum_ = 0;
  bool lineOpen_ = false;
  int messages_ = 0;
};

}  // namespace cragwend::run
