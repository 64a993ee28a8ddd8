// SPDX-License-Identifier: GPL-3.0-or-later
// How the core reaches the user: messages, the busy cursor, the progress
// bar, and a chance to repaint during a long run. The program implements it
// with Qt, the tests with a recorder and the command-line runner with a logger.
#pragma once

#include <string>

namespace cragwend {

struct Message {
  std::string text;
  std::string title;         // empty: the program's default title
  bool information = false;  // show the information icon
  int rock = 0;              // the rock of a run that raised it; 0 for none
};

class Host {
 public:
  virtual ~Host() = default;
  // A modal message box with one OK button; returns when it is dismissed.
  virtual void message(const Message& m) = 0;
  virtual void setBusy(bool busy) = 0;
  virtual void setProgressMaximum(int maximum) = 0;
  virtual void setProgressValue(int value) = 0;
  // Called often during a run (every time step); a host may repaint here.
  // Must be cheap when it has nothing to do.
  virtual void idle() {}
  // Polled between rocks: true ends the run after the current rock.
  virtual bool stopRequested() { return false; }

  void message(std::string text, std::string title = {}, bool information = false) {
    message(Message{std::move(text), std::move(title), information});
  }
};

// A host that shows nothing: for benchmarks and batch work.
class NullHost : public Host {
 public:
  void message(const Message&) override {}
  void setBusy(bool) override {}
  void setProgressMaximum(int) override {}
  void setProgressValue(int) override {}
};

}  // namespace cragwend
