// SPDX-License-Identifier: GPL-3.0-or-later
// Long work off the window thread: the window keeps taking events while it
// runs, a dialog with Cancel shows after a moment, and Cancel returns at
// once while the work finishes on its own.
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QtTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "gui/background_task.h"
#include "gui/widget_actions.h"

using namespace cragwend;

class BackgroundTask : public QObject {
  Q_OBJECT
 private slots:
  void quickWorkEndsWithoutADialog() {
    QWidget window;
    int value = 0;
    QVERIFY(runInBackground(&window, QStringLiteral("Reading..."), [&value] { value = 42; }));
    QCOMPARE(value, 42);
    QVERIFY(!window.findChild<QProgressDialog*>());
  }

  void cancelReturnsAtOnceAndTheWindowKeepsTakingEvents() {
    QWidget window;
    window.show();
    auto release = std::make_shared<std::atomic<bool>>(false);
    auto finished = std::make_shared<std::atomic<bool>>(false);
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(10);
    // Cancel pressed as a user would, once the dialog shows.
    bool shown = false;
    QTimer::singleShot(1500, &window, [&window, &shown, release] {
      auto* dialog = window.findChild<QProgressDialog*>(QStringLiteral("backgroundprogress"));
      auto* cancel = dialog ? dialog->findChild<QPushButton*>() : nullptr;
      shown = dialog && dialog->isVisible() && cancel;
      if (!shown) {
        release->store(true);  // the test fails below instead of waiting for ever
        return;
      }
      test::clickAt(cancel);
    });
    const auto started = std::chrono::steady_clock::now();
    const bool ended = runInBackground(&window, QStringLiteral("Reading..."), [release, finished] {
      while (!release->load()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      finished->store(true);
    });
    QVERIFY(shown);
    QVERIFY(!ended);
    QVERIFY(std::chrono::steady_clock::now() - started < std::chrono::seconds(10));
    QVERIFY(ticks > 20);  // the event loop ran while the work did
    QVERIFY(!finished->load());
    release->store(true);
    QTRY_VERIFY(finished->load());
  }
};

QTEST_MAIN(BackgroundTask)
#include "test_background_task.moc"
