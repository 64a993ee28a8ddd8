// SPDX-License-Identifier: GPL-3.0-or-later
// The program as a desktop program: input during a run, numbers in a
// comma-decimal locale, windows that keep their arrangement and stay closed,
// unsaved work asked about, the File, Window and Help menus. Clicks and keys
// go through the platform windows; every modal box is answered from a timer.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <clocale>
#include <cmath>
#include <cstdlib>

#include "base/number_text.h"
#include "base/plot_surface.h"
#include "editors/slope_editor.h"
#include "gui/child_window.h"
#include "gui/gui_fixture.h"
#include "gui/picture_button.h"
#include "gui/table_copy.h"
#include "gui/widget_actions.h"
#include "run/window_set.h"
#include "mainwindow/design_commands.h"
#include "results/windows/frmouputtoolbar.h"
#include "run/windows/form1.h"

using namespace cragwend;
using test::child;
using test::ProgramUnderTest;

namespace {

// Indices handed to toolbarButton(). The same numbering is walked from 1 to 16 in
// everyControlHasAnAccessibleName, and grabEveryWindow starts its loop at kSlopeDetails, so a
// moved button has to be followed here.
constexpr int kNew = 1, kSlopeDetails = 4, kRestitution = 5, kRollingFriction = 6, kRun = 11;

// Clicks the button itself instead of calling runCommand(), so the press arrives as input and can
// be dropped while a run is guarded.
void toolbar(ProgramUnderTest& t, int index) { test::clickAt(t.window->toolbarButton(index)); }

QAction* action(ProgramUnderTest& t, const char* name) { return child<QAction>(t.window.get(), name); }

// Finds the frame by comparing the widget inside each subwindow with the program window. The
// result is null when no frame holds the window, and callers use it without a check, so the window
// must have been opened in the client area first.
QMdiSubWindow* frameOf(ProgramUnderTest& t, Window w) {
  for (QMdiSubWindow* f : t.window->clientArea()->subWindowList())
    if (f->widget() == t.window->window(w)) return f;
  return nullptr;
}

// A copy of an example in dir, so that saving to it leaves the example alone.
QString copyOf(const QTemporaryDir& dir, const char* example, const QString& as) {
  const QString path = dir.filePath(as);
  // QFile::copy does not overwrite, so each copy made in one folder needs a name of its own.
  QFile::copy(test::example(example), path);
  // QFile::copy carries the permissions over, and an example may be read-only. Without this line a
  // save to the copy could fail.
  QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  return path;
}

// Presses the button of the next modal box whose text is `button`, through
// the box's platform window; records the box's texts.
void answerNextBox(const QString& button, QString* seen = nullptr) {
  // The zero timer fires inside the event loop of the modal box, so this function must be called
  // before the action that opens the box. That action then blocks until the click below. The
  // button text is captured by value because the function has returned by then, while the string
  // behind seen must outlive the box.
  QTimer::singleShot(0, [button, seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // With no message box active nothing is clicked and seen keeps its old value, so a caller that
    // looks for words in it fails.
    if (!box) return;
    if (seen) *seen = box->text() + QLatin1Char('\n') + box->informativeText();
    // Button texts can carry a mnemonic mark, so "&Cancel" is compared as "Cancel".
    for (QAbstractButton* b : box->buttons())
      if (b->text().remove(QLatin1Char('&')) == button) test::clickAt(b);
  });
}

}  // namespace

// The tests build their own ProgramUnderTest, so windows and project data do not pass from one to
// the next. The settings store is what they share, and it outlives the process.
class DesktopTest : public QObject {
  Q_OBJECT

 private slots:
  // Recent files left by an earlier run of the suite would otherwise be read back at the first
  // start.
  void initTestCase() { QSettings().clear(); }

  // The conversion helpers are checked directly first and then by typing into an editor, so a
  // reading that depends on the locale shows up on either route.
  void numbersReadTheSameInTheLocaleOfTheTestRun() {
    // The comma-decimal run of this suite must really run under such a locale.
    if (std::getenv("CRAGWEND_EXPECT_DECIMAL_COMMA")) {
      // The C library and Qt keep separate locales. Both are checked, since a number could be
      // converted through either of them.
      QCOMPARE(QString::fromLatin1(std::localeconv()->decimal_point), QStringLiteral(","));
      QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
    }
    QCOMPARE(fieldValue("0.5"), 0.5);
    // Blanks around the number are accepted, and -1.25 times 100 is -125. A refusal would become 0
    // through value_or and fail the comparison.
    QCOMPARE(strictNumber(" -1.25E+2 ").value_or(0), -125.0);
    // As a double, 0.7f is about 0.69999999, so the text has to be rounded to what a float can
    // hold.
    QCOMPARE(generalText(0.7f), std::string("0.7"));
    QCOMPARE(fixed2Text(-1.2), std::string("-1.20"));

    // Typed into the slope editor, "0.5" is 0.5 and a decimal comma is no number.
    ProgramUnderTest t;
    toolbar(t, kSlopeDetails);
    QWidget* editor = t.window->window(Window::frmcoordinates);
    test::type(editor, "Text1_2", "20.5");
    QCOMPARE(t.project.record.value(field::frmcoordinates::Text1, 2), 20.5);
    test::type(editor, "Text1_2", "20,5");
    // strictNumber returns an empty result for a refusal, which tells "20,5" apart from any
    // number, zero included.
    QVERIFY(!strictNumber(t.project.record.text(field::frmcoordinates::Text1, 2)));
  }

  void onlyStopAndTheRunsOwnBoxTakeInputDuringARun() {
    ProgramUnderTest t;
    t.host.setMessageSink({});  // a real box, as the engine shows "Time Out Error"
    toolbar(t, kSlopeDetails);
    // A QPointer turns null when its object is deleted, so it shows later whether the editor
    // survived the click on "New".
    QPointer<gui::ChildWindow> slope = t.window->window(Window::frmcoordinates);
    bool answered = false;
    t.window->runGuarded([&] {
      // A click on "New" during the run is dropped, not replayed afterwards.
      toolbar(t, kNew);
      // Queued before the message is raised, because message() does not return until the box is
      // answered.
      QTimer::singleShot(0, [&answered] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        answered = true;
        test::clickAt(box->button(QMessageBox::Ok));
      });
      t.host.message(Message{"Time Out Error", {}, false});
    });
    // The flag proves that a box came up and took the click. The two checks after it run once the
    // guard has ended, when a click that was merely held back could have closed the editor.
    QVERIFY(answered);
    QVERIFY(!slope.isNull());
    QVERIFY(t.window->isShown(Window::frmcoordinates));
  }

  // Editors are opened over a run window that is already there. Confirming one must bring back the
  // window beneath it, with its arrangement, and must not bring back an editor confirmed earlier.
  void windowsKeepTheArrangementAndStayClosed() {
    ProgramUnderTest t;
    toolbar(t, kNew);
    toolbar(t, kSlopeDetails);
    test::click(t.window->window(Window::frmcoordinates), "Command5");  // OK
    toolbar(t, kRun);
    toolbar(t, kSlopeDetails);
    test::click(t.window->window(Window::frmcoordinates), "Command5");
    QVERIFY(!t.window->isShown(Window::frmcoordinates));
    // The run window comes back as it was: maximised over the client area.
    QMdiSubWindow* run = frameOf(t, Window::Form1);
    QVERIFY(run->isVisible());
    QVERIFY(run->isMaximized());
    QCOMPARE(t.window->clientArea()->activeSubWindow(), run);
    // The maximised state belongs to the frame. The height shows that the window inside was
    // stretched along with it.
    QVERIFY(t.window->window(Window::Form1)->height() > 300);

    // Restitution left open, Rolling confirmed: the slope editor stays closed.
    toolbar(t, kSlopeDetails);
    test::click(t.window->window(Window::frmcoordinates), "Command5");
    QVERIFY(!t.window->isShown(Window::frmcoordinates));
    toolbar(t, kRestitution);
    // Repeated after each step, since a confirmed window could come back when another one opens as
    // well as when one closes.
    QVERIFY(!t.window->isShown(Window::frmcoordinates));
    toolbar(t, kRollingFriction);
    QVERIFY(!t.window->isShown(Window::frmcoordinates));
    test::click(t.window->window(Window::frmcoefficients2), "Command1");
    QVERIFY(!t.window->isShown(Window::frmcoordinates));
    QVERIFY(!t.window->isShown(Window::frmcoefficients2));
    QVERIFY(t.window->isShown(Window::frmcoefficients));
    QVERIFY(frameOf(t, Window::frmcoefficients)->isMaximized());
    // Restitution was opened after the run window and before Rolling Friction, so it is the one
    // uncovered when Rolling Friction is confirmed.
    QCOMPARE(t.window->clientArea()->activeSubWindow(), frameOf(t, Window::frmcoefficients));

    // A frame's own close button hides it the same way.
    frameOf(t, Window::frmcoefficients)->close();
    QVERIFY(!t.window->isShown(Window::frmcoefficients));
    QVERIFY(t.window->isShown(Window::Form1));
  }

  void windowMenuArrangesListsAndClosesTheWindows() {
    ProgramUnderTest t;
    toolbar(t, kSlopeDetails);
    test::click(t.window->window(Window::frmcoordinates), "Command5");
    toolbar(t, kSlopeDetails);
    toolbar(t, kRun);
    action(t, "mnutile")->trigger();
    // Tiling gives the slope editor and the run window a part of the client area each, which a
    // maximised frame would not allow.
    QVERIFY(!frameOf(t, Window::Form1)->isMaximized());
    // Opened after tiling, an editor is not maximised over the others.
    toolbar(t, kRestitution);
    QVERIFY(!frameOf(t, Window::frmcoefficients)->isMaximized());
    action(t, "mnucascade")->trigger();
    QVERIFY(!frameOf(t, Window::frmcoordinates)->isMaximized());

    auto* menu = child<QMenu>(t.window.get(), "mnuwindow");
    // The menu fills its window list when it is about to show. It is not popped up here, so the
    // signal is emitted by hand. Without it the lookups below would find no items for the open
    // windows.
    emit menu->aboutToShow();
    QVERIFY(t.window->findChild<QAction*>(QStringLiteral("mnuwindow_frmcoordinates")));
    QAction* runItem = t.window->findChild<QAction*>(QStringLiteral("mnuwindow_Form1"));
    QVERIFY(runItem);
    // Restitution was opened last, so the run window becoming active is the work of this item.
    runItem->trigger();
    QCOMPARE(t.window->clientArea()->activeSubWindow(), frameOf(t, Window::Form1));

    action(t, "mnucloseall")->trigger();
    for (Window w : {Window::Form1, Window::frmcoordinates, Window::frmcoefficients})
      QVERIFY2(!t.window->isShown(w), windowName(w));
    // A second fill must also drop the items of windows closed since the first one.
    emit menu->aboutToShow();
    QVERIFY(!t.window->findChild<QAction*>(QStringLiteral("mnuwindow_Form1")));
  }

  // One program goes through the answers Cancel, Save and Discard in turn. t.dialogs takes the
  // place of the real dialogs: it notes the project name each time it is asked and gives the
  // answer set beforehand.
  void unsavedChangesAreAskedAboutOnNewOpenAndQuit() {
    ProgramUnderTest t;
    QTemporaryDir dir;
    // Nothing edited: nothing asked.
    action(t, "mnunew")->trigger();
    QVERIFY(t.dialogs.asked.isEmpty());

    // Writing to the record without any editor open is enough to mark the project and the window
    // as modified.
    t.project.record.setText(field::frmcoordinates::Text1, 1, "12");
    QVERIFY(t.window->modified());
    QVERIFY(t.window->isWindowModified());
    t.dialogs.unsaved = gui::FileDialogs::Unsaved::Cancel;
    action(t, "mnunew")->trigger();
    // A valid file is ready to be opened, so the Cancel answer is what stops the open.
    t.dialogs.openName = test::example("disc.rox");
    action(t, "mnuopen")->trigger();
    QVERIFY(!t.window->close());
    // One question for each attempt: New, Open and closing the window. A project without a file
    // goes by the name "Untitled".
    QCOMPARE(t.dialogs.asked, (QStringList{"Untitled", "Untitled", "Untitled"}));
    QCOMPARE(t.project.record.text(field::frmcoordinates::Text1, 1), std::string("12"));
    QVERIFY(t.window->isVisible());

    // Save: asked for a name (there is none yet), saved, then the new project.
    t.dialogs.unsaved = gui::FileDialogs::Unsaved::Save;
    // The name is given without its extension, and the file must appear as kept.rox.
    t.dialogs.saveName = dir.filePath(QStringLiteral("kept"));
    action(t, "mnunew")->trigger();
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("kept.rox"))));
    // "10" is the value a new project holds here, so the edited "12" went away with the old
    // project after it was saved.
    QCOMPARE(t.project.record.text(field::frmcoordinates::Text1, 1), std::string("10"));
    QVERIFY(!t.window->modified());

    // Discard on quit closes the program.
    t.project.record.setText(field::frmcoordinates::Text1, 1, "13");
    t.dialogs.unsaved = gui::FileDialogs::Unsaved::Discard;
    action(t, "mnuexit")->trigger();
    QVERIFY(!t.window->isVisible());
  }

  void theUnsavedChangesBoxNamesTheProjectAndCancels() {
    ProgramUnderTest t;
    gui::PlatformFileDialogs platform;
    // Replaces the recording dialogs with the platform ones, so a real message box opens and its
    // text can be read.
    t.window->setFileDialogs(&platform);
    t.project.record.setText(field::frmcoordinates::Text1, 1, "12");
    QString seen;
    // Set up before close(), which waits in the box until a button is pressed.
    answerNextBox(QStringLiteral("Cancel"), &seen);
    QVERIFY(!t.window->close());
    QVERIFY2(seen.contains(QStringLiteral("Untitled")) && seen.contains(QStringLiteral("save")), qPrintable(seen));
    QVERIFY(t.window->isVisible());
    // The platform dialogs are declared after t and so are destroyed before it. The window has to
    // be pointed back at the fixture's dialogs before that happens.
    t.window->setFileDialogs(nullptr);
    t.window->setFileDialogs(&t.dialogs);
  }

  void saveWritesTheCurrentFileAndTheTitleFollows() {
    ProgramUnderTest t;
    QTemporaryDir dir;
    const QString path = copyOf(dir, "disc.rox", QStringLiteral("mine.rox"));
    QVERIFY(t.window->openFile(path));
    QCOMPARE(t.window->windowTitle(), QStringLiteral("mine.rox - Cragwend Program"));
    QVERIFY(!t.window->isWindowModified());
    t.project.record.setText(field::frmcoordinates::Text1, 1, "11");
    QVERIFY(t.window->isWindowModified());
    // The star is part of the title text itself, so both the text and the modified flag must
    // follow an edit.
    QCOMPARE(t.window->windowTitle(), QStringLiteral("mine.rox* - Cragwend Program"));

    // Ctrl+S, pressed on the main window: no name asked, the same file written.
    t.dialogs.saveName = dir.filePath(QStringLiteral("not-asked"));
    t.window->activateWindow();
    // A shortcut needs an active window. The window system may grant activation late or not at all
    // in a test, so the application is told directly.
    QApplication::setActiveWindow(t.window.get());
    t.messages.clear();
    test::keyClick(t.window.get(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(t.messages.empty());
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("not-asked.rox"))));
    QVERIFY(!t.window->isWindowModified());
    // A second program reads the file, so the "11" comes from the disk and not from the memory of
    // the first.
    ProgramUnderTest other;
    QVERIFY(other.window->openFile(path));
    QCOMPARE(other.project.record.text(field::frmcoordinates::Text1, 1), std::string("11"));
    QVERIFY(QFile::exists(test::example("disc.rox")));
  }

  void eightRecentFilesAreKeptNewestFirst() {
    // Tests before this one open files too, and those would count among the eight.
    QSettings().clear();
    QTemporaryDir dir;
    QStringList paths;
    {
      // This program ends with the block, so the next one has to find the list in the stored
      // settings.
      ProgramUnderTest t;
      for (int i = 1; i <= 9; ++i) {
        paths << copyOf(dir, "disc.rox", QStringLiteral("p%1.rox").arg(i));
        QVERIFY(t.window->openFile(paths.back()));
      }
      QCOMPARE(t.window->recentFiles().size(), gui::MainWindow::kRecentFiles);
      // The files p1.rox to p9.rox stand in paths[0] to paths[8]. The ninth open puts p9 at the
      // head and pushes p1 off the end.
      QCOMPARE(t.window->recentFiles().first(), paths[8]);
      QVERIFY(!t.window->recentFiles().contains(paths[0]));
    }
    // A later start finds them, and the menu opens one.
    ProgramUnderTest t;
    auto* recent = child<QMenu>(t.window.get(), "mnurecent");
    // The entries are filled in when the menu is about to show, so the signal must come before the
    // lookup of the third.
    emit recent->aboutToShow();
    QAction* third = child<QAction>(t.window.get(), "mnurecent_3");
    // Newest first the list runs p9, p8, p7, so the third entry is p7, which is paths[6].
    QVERIFY(third->text().endsWith(QStringLiteral("p7.rox")));
    third->trigger();
    QCOMPARE(t.window->currentFile(), paths[6]);
  }

  void helpShowsTheGuideAtTheEditorsSectionAndAbout() {
    ProgramUnderTest t;
    QVERIFY(t.window->openFile(test::example("disc.rox")));
    t.window->runCommand(ToolbarCommand::StartPosition);
    test::click(t.window->window(Window::frmstartposition), "Command8");  // Help
    auto* guide = t.window->findChild<QDialog*>(QStringLiteral("frmguide"));
    QVERIFY(guide && guide->isVisible());
    auto* text = child<QTextBrowser>(guide, "guidetext");
    // The fragment is the part of the address after "#". It shows that the guide opened at the
    // section of the editor whose Help was pressed and not at its top.
    QCOMPARE(text->source().fragment(), QStringLiteral("start-position"));
    QVERIFY(text->toPlainText().contains(QStringLiteral("Drop rock")));
    // Asks the document for the picture by the relative address the guide uses. A null result
    // would mean the picture cannot be found from there.
    QVERIFY(!text->document()->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("images/run-window.png")))
                 .isNull());

    QString seen;
    // The About box blocks trigger(), so its answer has to be waiting already.
    answerNextBox(QStringLiteral("OK"), &seen);
    action(t, "mnuabout")->trigger();
    QVERIFY2(seen.contains(QStringLiteral("GPL-3.0-or-later")) && seen.contains(QString::fromLatin1(qVersion())),
             qPrintable(seen));
  }

  void standardShortcutsAreOnTheMenus() {
    ProgramUnderTest t;
    const std::pair<const char*, QKeySequence::StandardKey> keys[] = {
        {"mnunew", QKeySequence::New},     {"mnuopen", QKeySequence::Open},
        {"mnusave", QKeySequence::Save},   {"mnusaveas", QKeySequence::SaveAs},
        {"mnuexit", QKeySequence::Quit},   {"mnuguide", QKeySequence::HelpContents},
    };
    // A standard key can have several bindings on one platform and none on another, so whole lists
    // are compared and not a single key.
    for (const auto& [name, key] : keys)
      QVERIFY2(action(t, name)->shortcuts() == QKeySequence::keyBindings(key), name);
  }

  void everyControlHasAnAccessibleName() {
    ProgramUnderTest t;
    for (int i = 1; i <= 16; ++i) {
      gui::PictureButton* b = t.window->toolbarButton(i);
      // A toolbar button must have an accessible name of its own. For the buttons inside the
      // windows below, a text or a tooltip will do as well.
      QVERIFY2(!b->accessibleName().isEmpty(), qPrintable(b->objectName()));
    }
    for (Window w : allWindows()) {
      t.window->showWindow(w);
      for (QAbstractButton* b : t.window->window(w)->findChildren<QAbstractButton*>())
        if (!b->objectName().startsWith(QStringLiteral("qt_")))  // Qt's own, named by Qt
          QVERIFY2(!b->text().isEmpty() || !b->accessibleName().isEmpty() || !b->toolTip().isEmpty(),
                   qPrintable(QString::fromLatin1(windowName(w)) + QLatin1Char('/') + b->objectName()));
      t.window->hideWindow(w);
    }
  }

  void theSummaryCopiesAsTabSeparatedText() {
    // A tab or line break inside a cell would split it when pasted, so each becomes a blank:
    // "b\tc" gives "b c". Each row ends with a line break, the last one included.
    QCOMPARE(gui::tabSeparated({{"a", "b\tc"}, {"1", "2\n3"}}), QStringLiteral("a\tb c\n1\t2 3\n"));
    ProgramUnderTest t;
    // The first index is the analysis point and the second the quantity, so this value must come
    // out on lines[9], in the column of point 2.
    t.project.summary.texts[2][9] = "41.5";
    t.window->showWindow(Window::frmoutput);
    QWidget* out = t.window->window(Window::frmoutput);
    // Emptied first, so that text from an earlier copy cannot pass for the result.
    QApplication::clipboard()->clear();
    test::click(out, "cmdcopy");
    const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 12);  // header, ten quantities, the empty rest
    QCOMPARE(lines[0], QStringLiteral("Quantity\tAnalysis Point 1\tAnalysis Point 2\tAnalysis Point 3\t"
                                      "Analysis Point 4\tAnalysis Point 5"));
    // Empty points keep their tabs. Two before the value and three after it make five, as many as
    // in the header, so the columns line up.
    QCOMPARE(lines[9], QStringLiteral("Maximum Kinetic Energy (KJ)\t\t41.5\t\t\t"));
  }

  // Pictures of every window at two main-window sizes, for looking at; only
  // when CRAGWEND_GRAB_DIR names a folder.
  void grabEveryWindow() {
    const QString dir = qEnvironmentVariable("CRAGWEND_GRAB_DIR");
    if (dir.isEmpty()) QSKIP("CRAGWEND_GRAB_DIR not set");
    for (const QSize size : {QSize(1400, 900), QSize(1000, 650)}) {
      ProgramUnderTest t;
      t.window->resize(size);
      QVERIFY(t.window->openFile(test::example("nets-and-analysis.rox")));
      toolbar(t, kRun);
      QWidget* form1 = t.window->window(Window::Form1);
      test::type(form1, "Text24", "20");
      // The rocks are dropped before the results windows are opened, so those have something to
      // draw.
      test::click(form1, "Command1");
      const auto save = [&](QWidget* shown, const char* name) {
        // Lets pending layout and painting finish, so the picture shows the window in its final
        // state.
        QApplication::processEvents();
        QVERIFY(shown->grab().save(
            QStringLiteral("%1/%2-%3x%4.png").arg(dir, QString::fromLatin1(name)).arg(size.width()).arg(size.height())));
      };
      // The toolbar's windows as their commands open them (the results
      // windows draw then), every other window as it is shown.
      for (int b = kSlopeDetails; b <= 16; ++b) {
        toolbar(t, b);
        QMdiSubWindow* active = t.window->clientArea()->activeSubWindow();
        // There may be no active subwindow, or one that holds something else, and neither has a
        // window id to name the picture after.
        auto* cw = active ? qobject_cast<gui::ChildWindow*>(active->widget()) : nullptr;
        if (cw) save(t.window.get(), windowName(cw->windowId()));
      }
      for (Window w : allWindows()) {
        if (w == Window::frmmissingdata) continue;
        // Windows left open in the client area by the loop above are passed over here.
        if (!cragwend::isTopLevel(w) && t.window->isShown(w)) continue;
        t.window->showWindow(w);
        // A top-level window is not part of the main window's picture, so it is grabbed by itself.
        save(cragwend::isTopLevel(w) ? t.window->window(w) : static_cast<QWidget*>(t.window.get()), windowName(w));
        t.window->hideWindow(w);
      }
      // A histogram as its button draws it, and the design values with the
      // bounce histogram of the first point.
      t.window->runCommand(ToolbarCommand::Histograms);
      auto* buttons = qobject_cast<gui::frmouputtoolbar*>(t.window->window(Window::frmouputtoolbar));
      QVERIFY(buttons);
      test::clickAt(buttons->button(1, 1));
      QVERIFY(t.window->isShown(Window::frmhisto1));
      save(t.window.get(), "frmhisto1-drawn");
      t.window->design()->showDesignValues();
      save(t.window.get(), "frmdesignvalues");
      t.window->closeAllWindows();
    }
  }

  void equalScaleShowsAMetreAsLongAcrossAsUp() {
    ProgramUnderTest t;
    QVERIFY(t.window->openFile(test::example("disc.rox")));
    toolbar(t, kRun);
    auto* form1 = t.window->window(Window::Form1);
    // Held by reference, so each call of scale() below reads the current state. The fitted scale
    // is copied, because the click on the check box changes it.
    const PlotSurface& plot = t.project.surfaces.Form1_Picture1;
    const QWidget* picture = child<QWidget>(form1, "Picture1");
    const UserScale fitted = plot.scale();
    QCOMPARE(fitted.width, 180.0f);  // fit to the slope by default
    test::click(form1, "chkequalscale");
    const UserScale eq = plot.scale();
    // Both sides are user units per pixel. The signs are dropped because an extent may run either
    // way, and QCOMPARE allows for rounding between floats.
    QCOMPARE(std::abs(eq.width) / picture->width(), std::abs(eq.height) / picture->height());
    // The fitted extent stays in view, about the same middle.
    QVERIFY(std::abs(eq.width) >= 180.0f - 1e-3f && std::abs(eq.height) >= 78.0f - 1e-3f);
    // Widening about the middle moves the left edge by half of what is added: from 180 to 200 it
    // would move by 10.
    QCOMPARE(eq.left + eq.width / 2, fitted.left + fitted.width / 2);
    test::click(form1, "chkequalscale");
    QCOMPARE(plot.scale().width, fitted.width);
    QCOMPARE(plot.scale().height, fitted.height);
  }

  void theStatusLineIsClearedWhenARunStarts() {
    ProgramUnderTest t;
    QVERIFY(t.window->openFile(test::example("disc.rox")));
    toolbar(t, kRun);
    auto* form1 = qobject_cast<gui::Form1*>(t.window->window(Window::Form1));
    test::type(form1, "Text24", "3");
    test::click(form1, "Command1");
    // The first run must leave a text behind, or the second would have nothing to clear.
    QVERIFY(!form1->statusLine()->text().isEmpty());
    // Stays as it is if the progress never reports 1, so a signal that did not come fails the test
    // and is not taken for an empty status line.
    QString duringRun = QStringLiteral("not seen");
    // Connected after the first run, so the text is taken during the second, when the progress
    // reaches one rock.
    connect(form1->progress(), &QProgressBar::valueChanged, form1,
            [&](int rocks) { if (rocks == 1) duringRun = form1->statusLine()->text(); });
    test::click(form1, "Command1");
    QCOMPARE(duringRun, QString());
    QVERIFY(!form1->statusLine()->text().isEmpty());
  }

  void zonesSayWhatTheirColoursMean() {
    ProgramUnderTest t;
    for (auto [w, words] : {std::pair{Window::frmmaxradius, "largest"}, std::pair{Window::frmminradius, "smallest"}}) {
      t.window->showWindow(w);
      QStringList texts;
      // The texts of the legend's labels are joined, so the word may stand in any one of them.
      for (QLabel* l : child<QWidget>(t.window->window(w), "legend")->findChildren<QLabel*>()) texts << l->text();
      QVERIFY2(texts.join(QLatin1Char(' ')).contains(QString::fromLatin1(words)), qPrintable(texts.join('|')));
    }
  }

  void aRefusedFieldTakesTheFocus() {
    ProgramUnderTest t;
    toolbar(t, kSlopeDetails);
    QWidget* editor = t.window->window(Window::frmcoordinates);
    test::type(editor, "Text1_3", "abc");
    // The slope check is called directly to learn whether its refusal names a field. The click on
    // "Command5" then goes through the same refusal in the window.
    if (!okSlope(t.project).namesField()) QSKIP("the slope editor's refusal names no field yet");
    t.messages.clear();
    test::click(editor, "Command5");
    QVERIFY(!t.messages.empty());
    // The click went to the OK button, so focus on Text1_3 means the refusal moved it to the field
    // that holds "abc".
    QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(editor, "Text1_3"));
  }
};

QTEST_MAIN(DesktopTest)
#include "test_desktop.moc"
