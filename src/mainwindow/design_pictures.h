// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures of the toolbar buttons of the design outputs, in the style of
// the other toolbar pictures (toolbar_pictures.h): a table of values with a
// marked percentile for "Design values", and the slope under two envelope
// lines for "Envelopes".
#pragma once

#include <QByteArray>

namespace cragwend::gui {

QByteArray designValuesPicture();
QByteArray envelopesPicture();

}  // namespace cragwend::gui
