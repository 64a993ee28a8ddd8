// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt host: message boxes as the messages ask for them, the busy pointer,
// the progress bar. Every box is answered from a timer.
#include <QApplication>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QtTest>

#include "gui/qt_host.h"

using cragwend::Message;
using cragwend::gui::QtHost;

namespace {

// Checks how QtHost turns messages, busy calls and progress into Qt widgets and the application's
// override cursor. A message box blocks its caller, so a test queues a zero timer first; the timer
// fires in the box's own event loop, reads the box and closes it. Being busy changes what a
// message does: one that carries a rock number is listed in runMessages, while plain text still
// opens a box. The override cursor belongs to the whole application, so a test has to leave it
// restored for the next one.
struct SeenBox {
  bool seen = false;
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int buttons = 0;
  bool modal = false;
};

// Answers the next message box with OK and records what it showed.
void answerNextBox(SeenBox& seen) {
  QTimer::singleShot(0, [&seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // With no box open, seen.seen stays false and the caller's first check fails.
    if (!box) return;
    seen = SeenBox{true, box->windowTitle(), box->text(), box->icon(),
                   static_cast<int>(box->buttons().size()), box->isModal()};
    box->button(QMessageBox::Ok)->click();
  });
}

}  // namespace

class QtHostTest : public QObject {
  Q_OBJECT

 private slots:
  void messageBoxes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("information");
    QTest::addColumn<QString>("shownTitle");
    QTest::newRow("plain") << "slide" << "" << false << "Cragwend";
    QTest::newRow("information") << "File Opened" << "" << true << "Cragwend";
    QTest::newRow("titled") << "The X grid is too fine to be displayed" << "Message" << true << "Message";
  }

  void messageBoxes() {
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(bool, information);
    QFETCH(QString, shownTitle);
    QtHost host;
    SeenBox seen;
    answerNextBox(seen);
    host.message(Message{text.toStdString(), title.toStdString(), information});
    QVERIFY(seen.seen);
    QVERIFY(seen.modal);
    QCOMPARE(seen.text, text);
    QCOMPARE(seen.title, shownTitle);
    QCOMPARE(seen.icon, information ? QMessageBox::Information : QMessageBox::NoIcon);
    QCOMPARE(seen.buttons, 1);
  }

  void messageDuringARunShowsTheOrdinaryPointer() {
    QtHost host;
    host.setBusy(true);
    Qt::CursorShape during = Qt::WaitCursor;
    QTimer::singleShot(0, [&] {
      // during starts as WaitCursor, so the comparison below also fails if this timer never ran
      // while the box was open.
      during = QApplication::overrideCursor()->shape();
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
    });
    host.message("There is not enough memory for this run");
    QCOMPARE(during, Qt::ArrowCursor);
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    host.setBusy(false);
    QVERIFY(!QApplication::overrideCursor());
  }

  // The engine's messages during a run open no box: they are listed.
  void engineMessagesDuringARunAreListedNotShown() {
    QtHost host;
    bool boxOpened = false;
    // Closes a box that should not be there; without this, a wrongly opened box would block the
    // test forever instead of failing it.
    QTimer::singleShot(0, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        boxOpened = true;
        box->accept();
      }
    });
    host.setBusy(true);
    host.message(Message{"Time Out Error", {}, true, 7});
    host.message(Message{"slide", {}, false, 8});
    host.setBusy(false);
    // Gives the queued timer its turn while boxOpened still exists, since nothing before this ran
    // an event loop if no box opened.
    QCoreApplication::processEvents();
    QVERIFY(!boxOpened);
    QCOMPARE(host.runMessages().total(), 2);
    // The 7 is the last value of the first message above: the list keeps the rock it came from.
    QCOMPARE(host.runMessages().entries()[0].rocks, std::vector<int>{7});
  }

  void busyPointerNestsAndIsAlwaysRestored() {
    {
      QtHost host;
      host.setBusy(true);
      host.setBusy(true);
      QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
      host.setBusy(false);
      QVERIFY(QApplication::overrideCursor());
      host.setBusy(false);
      QVERIFY(!QApplication::overrideCursor());
      host.setBusy(false);  // one too many changes nothing
      QVERIFY(!QApplication::overrideCursor());
      host.setBusy(true);
    }
    QVERIFY(!QApplication::overrideCursor());  // a host going away restores it
  }

  void progressGoesToTheRunWindowsBar() {
    QtHost host;
    host.setProgressMaximum(3);  // no bar yet: nothing happens
    QProgressBar bar;
    host.setProgressBar(&bar);
    host.setProgressMaximum(7);
    QCOMPARE(bar.maximum(), 7);
    // A fresh QProgressBar has a value below its minimum, so this 0 was set along with the
    // maximum.
    QCOMPARE(bar.value(), 0);
    host.setProgressValue(3);
    QCOMPARE(bar.value(), 3);
  }

  void idleRepaintsDuringARun() {
    QtHost host;
    int repaints = 0;
    host.setRepaint([&] { ++repaints; });
    for (int i = 0; i < 16; ++i) host.idle();
    QCOMPARE(repaints, 1);  // the first frame of a run is painted at once
  }
};

QTEST_MAIN(QtHostTest)
#include "test_qt_host.moc"
