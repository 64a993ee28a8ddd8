// SPDX-License-Identifier: GPL-3.0-or-later
// Holds off the user's input while a run occupies the user-interface thread.
// The windows keep painting (the host processes paint and timer events), but
// clicks, keys and wheel turns made meanwhile are discarded rather than
// replayed when the run ends, so a click on "New" during a long run cannot
// destroy the windows the moment it finishes. A message box that the run
// itself raises still takes its input, and so does the run window's Stop;
// both by the window system's own path, which hands input to the top-level
// window before the widget under the pointer.
#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

class QWidget;

namespace cragwend::gui {

class RunGuard : public QObject {
  Q_OBJECT
 public:
  explicit RunGuard(QObject* parent = nullptr);
  ~RunGuard() override;
  void begin();
  // Discards the input that arrived during the run, then lets input through.
  void end();
  bool active() const { return depth_ > 0; }
  // Input for w (and its children) goes through during a run: the run
  // window's Stop button.
  void letThrough(QWidget* w);

  static bool isUserInput(int eventType);

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // Whether input for w goes through: the open controls and a modal box.
  bool passes(QWidget* w) const;

  int depth_ = 0;
  std::vector<QPointer<QWidget>> open_;
};

}  // namespace cragwend::gui
