// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures of the 25 histogram buttons. Each shows three things: a small
// histogram in the member's bar colour (what the button draws), the symbol
// of its quantity in the upper left (an arrow down for vertical velocity,
// right for horizontal, a turning arrow for angular, a slanting arrow over
// its two components for absolute velocity, "kJ" for kinetic energy), and
// the number of its analysis point on a grey disc in the upper right, as
// the summary window heads its panels white on grey.
#pragma once

#include "gui/picture_button.h"

namespace cragwend {
struct HistogramMember;
}

namespace cragwend::gui {

PictureFn histogramButtonPicture(const HistogramMember& m);

}  // namespace cragwend::gui
