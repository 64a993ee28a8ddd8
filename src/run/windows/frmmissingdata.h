// SPDX-License-Identifier: GPL-3.0-or-later
// The missing-data window: the seven input groups, ticked when confirmed,
// under the heading that says what is missing. Shown by "Drop rock" when a
// group is not confirmed; OK hides it.
#pragma once

#include <array>

#include "gui/child_window.h"

class QCheckBox;

namespace cragwend::gui {

class frmmissingdata : public ChildWindow {
  Q_OBJECT
 public:
  frmmissingdata(AppContext& ctx, QWidget* parent = nullptr);
  // Ticks Check(i) when group i is confirmed.
  void refreshView() override;
  QCheckBox* check(int i) const { return checks_[static_cast<size_t>(i)]; }

 private:
  std::array<QCheckBox*, 8> checks_{};  // Check(1..7)
};

}  // namespace cragwend::gui
