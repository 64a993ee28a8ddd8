// SPDX-License-Identifier: GPL-3.0-or-later
// Work that can take long (reading a large drawing) done off the window
// thread: the window stays responsive, and after a moment a dialog with a
// busy bar and Cancel shows what is being done.
#pragma once

#include <functional>

#include <QString>

class QWidget;

namespace cragwend {

// Runs work on a thread of its own and waits for it with the event loop
// running; false when the user cancelled, true when the work ended. A
// cancelled work is not stopped: it finishes on its own and what it makes
// is dropped, so work must own (share) everything it writes.
bool runInBackground(QWidget* parent, const QString& label, std::function<void()> work);

}  // namespace cragwend
