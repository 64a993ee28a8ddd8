// SPDX-License-Identifier: GPL-3.0-or-later
// The rolling and friction coefficients editor window: rolling resistance
// and mu with their deviations, and the ledge deviation, for every region.
#pragma once

#include "editors/windows/coefficients_window.h"

namespace cragwend::gui {

class frmcoefficients2 : public CoefficientsWindow {
  Q_OBJECT
 public:
  frmcoefficients2(AppContext& ctx, QWidget* parent = nullptr);
};

}  // namespace cragwend::gui
