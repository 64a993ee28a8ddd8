// SPDX-License-Identifier: GPL-3.0-or-later
// Work off the window thread; see background_task.h.
#include "gui/background_task.h"

#include <atomic>
#include <memory>
#include <thread>

#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

namespace cragwend {

bool runInBackground(QWidget* parent, const QString& label, std::function<void()> work) {
  auto done = std::make_shared<std::atomic<bool>>(false);
  std::thread worker([work = std::move(work), done] {
    try {
      work();
    } catch (...) {
      // The work says in what it shares whether it could be done.
    }
    done->store(true);
  });
  QProgressDialog dialog(label, QStringLiteral("Cancel"), 0, 0, parent);
  dialog.setObjectName(QStringLiteral("backgroundprogress"));
  dialog.setWindowModality(Qt::WindowModal);
  dialog.setAutoReset(false);
  dialog.setAutoClose(false);
  dialog.setMinimumDuration(0);
  dialog.hide();  // shown only when the work takes more than a moment
  QTimer show;
  show.setSingleShot(true);
  QObject::connect(&show, &QTimer::timeout, &dialog, [&dialog] { dialog.show(); });
  show.start(400);
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done->load()) loop.quit();
  });
  QObject::connect(&dialog, &QProgressDialog::canceled, &loop, &QEventLoop::quit);
  poll.start(20);
  if (!done->load()) loop.exec();
  if (done->load()) {
    worker.join();
    return true;
  }
  worker.detach();
  return false;
}

}  // namespace cragwend
