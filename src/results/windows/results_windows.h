// SPDX-License-Identifier: GPL-3.0-or-later
// Creates the results windows by id; the main window asks here first.
#pragma once

#include "model/fields.h"

class QWidget;

namespace cragwend::gui {

class AppContext;
class ChildWindow;

// The results window for id, or nullptr when id is not a results window.
ChildWindow* createResultsWindow(AppContext& ctx, Window id, QWidget* parent);

}  // namespace cragwend::gui
