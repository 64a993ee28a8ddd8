// SPDX-License-Identifier: GPL-3.0-or-later
// File > Import profile... in the main window and the slope editor's note of
// an imported profile.
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QtTest/QtTest>

#include "editors/profile_import_editor.h"
#include "gui/child_window.h"
#include "gui/gui_fixture.h"

using namespace cragwend;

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
    QVERIFY(note->isHidden());
  }
};

QTEST_MAIN(ProfileImportWindows)
#include "test_profile_import.moc"
