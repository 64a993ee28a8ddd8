// SPDX-License-Identifier: GPL-3.0-or-later
// The restitution coefficients editor window: en and et with their
// deviations for every region of the slope.
#pragma once

#include "editors/windows/coefficients_window.h"

namespace cragwend::gui {

class frmcoefficients : public CoefficientsWindow {
  Q_OBJECT
 public:
  frmcoefficients(AppContext& ctx, QWidget* parent = nullptr);
};

}  // namespace cragwend::gui
