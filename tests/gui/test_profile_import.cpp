// SPDX-License-Identifier: GPL-3.0-or-later
// File > Import profile... in the main window and the slope editor's note of
// an imported profile.
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QtTest>
#include <cmath>

#include "editors/profile_import_editor.h"
#include "gui/child_window.h"
#include "gui/gui_fixture.h"
#include "gui/widget_actions.h"
#include "mainwindow/import_preview_dialog.h"

using namespace cragwend;

// Takes the profile import through a real main window: the menu entry, the preview that has to be
// accepted, and the note in the slope editor. The preview is modal, so a polling timer started
// beforehand clicks its button while importProfileFile is still running. The note test skips file
// and preview by handing a ready-made ProfileImport to applyProfileImport, then opens another
// project to see the note go. Each test builds its own ProgramUnderTest, so no rows or notes carry
// over.
class ProfileImportWindows : public QObject {
  Q_OBJECT
 private slots:
  void fileMenuOffersTheImport() {
    test::ProgramUnderTest app;
    auto* file = app.window->findChild<QMenu*>(QStringLiteral("mnufile"));
    QVERIFY(file);
    auto* action = app.window->findChild<QAction*>(QStringLiteral("mnuimportprofile"));
    QVERIFY(action);
    QVERIFY(file->actions().contains(action));
    QCOMPARE(action->text(), QStringLiteral("&Import profile..."));
  }

  // Before the import is accepted, its picture: the survey, the simplified
  // profile and the largest difference; Cancel leaves the rows, Import
  // writes them.
  void thePreviewShowsTheImportBeforeItIsAccepted() {
    test::ProgramUnderTest app;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("survey.csv"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("Chainage (m),Elevation (m)\n");
    // Gives 200 rows with chainage 10 to 209; the first is "10,300.000". The sine on the steady
    // fall makes a wavy line, so the simplified profile really differs from the survey.
    for (int i = 0; i <= 199; ++i)
      f.write(QStringLiteral("%1,%2\n").arg(10 + i).arg(300 - 0.8 * i + 3 * std::sin(0.3 * i), 0, 'f', 3).toLatin1());
    f.close();
    const std::string before = app.project.record.text(field::frmcoordinates::Text1, 2);

    bool seen = false;
    const auto answer = [&](const char* button) {
      // The file is read off the window thread first: the preview comes
      // once the reading is done, so the timer waits for it.
      auto* timer = new QTimer(app.window.get());
      timer->setInterval(10);
      // button and timer are copied because both end when answer returns, while this code runs
      // later, during importProfileFile. The things taken by reference belong to the test function
      // and outlive the timer.
      QObject::connect(timer, &QTimer::timeout, [&, button, timer] {
        auto* preview = qobject_cast<gui::ImportPreviewDialog*>(QApplication::activeModalWidget());
        if (!preview) return;
        // Retired as soon as a preview is found, so the second call of answer meets its own timer
        // alone and not a leftover that would press Cancel.
        timer->deleteLater();
        QDialog* dialog = preview;
        seen = true;
        int red = 0;
        for (const DrawOp& op : preview->picture().ops()) red += op.colour == colour::brightRed;
        QVERIFY(red >= 1);
        QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("lblsummary"))->text().startsWith(
            QStringLiteral("Points: 200 in the file, 50 kept")));
        QDir().mkpath(QStringLiteral(CRAGWEND_BINARY_DIR "/test-output"));
        dialog->grab().save(QStringLiteral(CRAGWEND_BINARY_DIR "/test-output/import-preview.png"));
        test::clickAt(dialog->findChild<QPushButton*>(QString::fromLatin1(button)));
      });
      timer->start();
    };
    answer("cmdcancel");
    QVERIFY(!app.window->importProfileFile(path));
    QVERIFY(seen);
    QCOMPARE(app.project.record.text(field::frmcoordinates::Text1, 2), before);
    // Reset, or the check after the second import would pass on the first preview.
    seen = false;
    answer("cmdimport");
    QVERIFY(app.window->importProfileFile(path));
    QVERIFY(seen);
    QCOMPARE(app.project.record.text(field::frmcoordinates::Text1, 1), std::string("10"));
    QVERIFY(app.window->isShown(Window::frmcoordinates));
  }

  void slopeEditorShowsTheNoteUntilAProjectIsOpened() {
    test::ProgramUnderTest app;
    ProfileImport im;
    im.points = {{10, 1250.5, 1}, {22.5, 1244, 2}, {40, 1230.25, 3}};
    im.note = "Imported from profile.dxf, shifted by x +10 m, y 0 m";
    applyProfileImport(app.project, im);
    app.window->runCommand(ToolbarCommand::SlopeDetails);
    QVERIFY(app.window->isShown(Window::frmcoordinates));
    auto* note = app.window->window(Window::frmcoordinates)->findChild<QLabel*>(QStringLiteral("lblimportnote"));
    QVERIFY(note);
    QVERIFY(note->text().startsWith(QString::fromStdString(im.note)));
    QVERIFY(note->text().contains(QStringLiteral("confirm \"Coefficients of Restitution\"")));
    QVERIFY(note->isVisible());
    // The regions' rows hold the old regions' values, unconfirmed.
    QCOMPARE(app.project.datastatus(2), kRecheck);
    QCOMPARE(app.project.datastatus(7), kRecheck);
    QVERIFY(!app.project.record.text(field::frmcoefficients::Text1, 2).empty());

    app.dialogs.openName = test::example("disc.rox");
    app.window->openProject();
    QVERIFY(app.project.views.frmcoordinates.importNote.empty());
    app.window->runCommand(ToolbarCommand::SlopeDetails);
    // isHidden asks about the label itself; !isVisible would also hold if just its window were
    // closed.
    QVERIFY(note->isHidden());
  }
};

QTEST_MAIN(ProfileImportWindows)
#include "test_profile_import.moc"
