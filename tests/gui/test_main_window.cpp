// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as the engineer uses it: the picture toolbar, the tooltips,
// the menus, the file commands, and a run seen through the run window.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "editors/windows/frmrockshape.h"
#include "gui/child_window.h"
#include "gui/gui_fixture.h"
#include "gui/picture_button.h"
#include "gui/plot_widget.h"
#include "gui/save_picture.h"
#include "gui/tooltip_strip.h"
#include "gui/widget_actions.h"
#include "mainwindow/design_commands.h"
#include "run/window_set.h"
#include "run/windows/form1.h"

using namespace cragwend;
using test::ProgramUnderTest;

namespace {

constexpr int kSlopeDetails = 4;  // tooltip index of "Slope Details" (Image7 / Image8)

// Counts paint events of a widget while the program is inside a run.
class PaintsDuringRun : public QObject {
 public:
  // The window is kept by reference and must outlive this object. The filter has to be installed
  // before the run starts, or its first paints go uncounted.
  PaintsDuringRun(QWidget* w, const gui::MainWindow& main) : main_(main) { w->installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    // The check on running() leaves out the paints that come from showing the window before the
    // run or refreshing it afterwards.
    if (e->type() == QEvent::Paint && main_.running()) ++count;
    // Returning false passes the event on, so the widget still paints itself while it is being
    // counted.
    return false;
  }

 private:
  const gui::MainWindow& main_;
};

QPoint centre(const QWidget* w) { return w->rect().center(); }

}  // namespace

// Each test builds its own ProgramUnderTest, which holds the window, the project, the host, the
// messages shown and the answers the file dialogs will give. A test sets those answers first, acts
// through the toolbar, the menus or the window's own methods, and then compares the windows, the
// project and the messages. Of the groups read through datastatus, 1 is the slope and 4 the nets.
class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void loadCreatesTheDataWindowsHidden() {
    ProgramUnderTest t;
    QCOMPARE(t.window->objectName(), QStringLiteral("mdicragwend"));
    QCOMPARE(t.window->windowTitle(), QStringLiteral("Untitled - Cragwend Program"));
    for (Window w : allWindows()) {
      // Windows outside kLoadWindows do not exist yet and window() gives null for them; isShown
      // must still answer false for those.
      const bool loaded = std::find(kLoadWindows.begin(), kLoadWindows.end(), w) != kLoadWindows.end();
      QCOMPARE(t.window->window(w) != nullptr, loaded);
      QVERIFY(!t.window->isShown(w));
    }
    QCOMPARE(t.project.run.rock.nrockpoints, std::int16_t(1));
    QVERIFY(t.messages.empty());
  }

  // Both mouse buttons are crossed with both places of release, and all four rows expect the same
  // outcome.
  void toolbarReleaseRunsTheCommand_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("releasedElsewhere");
    QTest::newRow("left, on the button") << Qt::LeftButton << false;
    QTest::newRow("left, released elsewhere") << Qt::LeftButton << true;
    QTest::newRow("right button") << Qt::RightButton << false;
    QTest::newRow("right, released elsewhere") << Qt::RightButton << true;
  }

  void toolbarReleaseRunsTheCommand() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, releasedElsewhere);
    ProgramUnderTest t;
    gui::PictureButton* b = t.window->toolbarButton(kSlopeDetails);
    QCOMPARE(b->normalPicture()->objectName(), QStringLiteral("Image7"));
    QCOMPARE(b->pressedPicture()->objectName(), QStringLiteral("Image8"));

    test::pressAt(b, centre(b), button);
    QVERIFY(b->pressedPicture()->isVisible());
    QVERIFY(!b->normalPicture()->isVisible());
    QVERIFY(b->pressedPicture()->width() > b->normalPicture()->width());
    QVERIFY(!t.window->isShown(Window::frmcoordinates));  // nothing runs on the press

    // The point is in the button's own coordinates, so (-300, 400) lies well outside it. The
    // command runs all the same, unlike a QPushButton, which is clicked only when released inside.
    const QPoint at = releasedElsewhere ? QPoint(-300, 400) : centre(b);
    test::releaseAt(b, at, button);
    QVERIFY(b->normalPicture()->isVisible());
    QVERIFY(!b->pressedPicture()->isVisible());
    QVERIFY(t.window->isShown(Window::frmcoordinates));
    // Opening the editor is enough to put the slope back to waiting, although nothing has been
    // typed.
    QCOMPARE(t.project.datastatus(1), kRecheck);
  }

  void refusedCommandShowsItsMessageAndOpensNothing() {
    ProgramUnderTest t;
    gui::PictureButton* nets = t.window->toolbarButton(10);
    test::clickAt(nets, centre(nets), Qt::LeftButton);
    QCOMPARE(t.texts(), std::vector<std::string>{"The Data for the slope co ordinates must be entered first"});
    // The flag tells a refusal from a notice: "File Opened" carries information as true.
    QVERIFY(!t.messages[0].information);
    QVERIFY(!t.window->isShown(Window::frmnets));
  }

  // Hovering records the button's index and starts the timer; the next tick of 100 ms shows the
  // label or moves it. Leaving for the client area works the other way, at once and without
  // waiting for a tick.
  void tooltipShowsAfterATickAndHidesOnTheClientArea() {
    ProgramUnderTest t;
    QLabel* label = t.window->tooltipStrip()->label();
    QTimer* timer = t.window->tooltipStrip()->timer();
    QCOMPARE(label->objectName(), QStringLiteral("lbltooltip"));
    QCOMPARE(timer->interval(), 100);
    QVERIFY(!timer->isActive());

    gui::PictureButton* run = t.window->toolbarButton(11);
    test::moveTo(run, centre(run));
    QVERIFY(timer->isActive());
    QVERIFY(!label->isVisible());  // hover only records; the tick shows
    QTRY_VERIFY_WITH_TIMEOUT(label->isVisible(), 2000);
    QCOMPARE(label->text(), QStringLiteral("Run"));
    // The button and the strip are different branches of the widget tree, so the position goes up
    // to the main window, their common ancestor, and down again into the strip's coordinates,
    // where label->x() is measured.
    const auto leftOf = [&](QWidget* w) {
      return t.window->tooltipStrip()->mapFrom(t.window.get(), w->mapTo(t.window.get(), QPoint(0, 0))).x();
    };
    QCOMPARE(label->x(), leftOf(run->normalPicture()));

    // Straight onto another button: the label follows at the next tick.
    gui::PictureButton* histograms = t.window->toolbarButton(15);
    test::moveTo(histograms, centre(histograms));
    QTRY_COMPARE_WITH_TIMEOUT(label->text(), QStringLiteral("Histograms"), 2000);
    QCOMPARE(label->x(), leftOf(histograms->normalPicture()));

    // The empty part of the toolbar strip leaves it shown.
    QWidget* strip = histograms->parentWidget();
    test::moveTo(strip, QPoint(strip->width() - 5, strip->height() / 2));
    // Waits longer than two ticks of the 100 ms timer, so a label due to hide at the next tick
    // would have gone by now.
    QTest::qWait(250);
    QVERIFY(label->isVisible());

    // The client area hides it at once and stops the timer.
    QWidget* clientArea = t.window->clientArea()->viewport();
    test::moveTo(clientArea, centre(clientArea));
    QVERIFY(!label->isVisible());
    QVERIFY(!timer->isActive());
    // Hiding the label does not reset the recorded index, which stays at 15, the Histograms
    // button.
    QCOMPARE(t.window->tooltips().tooltipindex(), std::int16_t(15));
  }

  void childWindowBackgroundHidesTheTooltip() {
    ProgramUnderTest t;
    t.window->runCommand(ToolbarCommand::SlopeDetails);
    QLabel* label = t.window->tooltipStrip()->label();
    // Gives the index directly instead of moving the pointer, so the pointer's position plays no
    // part in this test.
    t.window->hoverTooltip(2);
    QTRY_VERIFY_WITH_TIMEOUT(label->isVisible(), 2000);
    // Only the window's own surface counts, not its controls; the advanced
    // options window sends nothing.
    t.window->backgroundMoved(Window::frmadvanced);
    QVERIFY(label->isVisible());
    t.window->backgroundMoved(Window::frmcoordinates);
    QVERIFY(!label->isVisible());
  }

  void rockShapeEditorToolsShowTheirOwnTooltips() {
    ProgramUnderTest t;
    for (int round = 0; round < 2; ++round) {  // and again in the editor a new project re-creates
      if (round == 1) t.window->newProject();
      t.window->showWindow(Window::frmrockshape);
      QTest::qWait(20);  // let the shown editor lay out its tools
      // The editor, its strip and its tools are looked up again in each round, because newProject
      // replaces the editor and pointers from the first round would refer to the old one.
      auto* editor = qobject_cast<gui::frmrockshape*>(t.window->window(Window::frmrockshape));
      QVERIFY(editor);
      auto* strip = editor->findChild<gui::TooltipStrip*>(QStringLiteral("pictooltips"));
      QVERIFY(strip);
      QLabel* label = strip->label();
      gui::PictureButton* setGrid = editor->tool(1);
      // Two moves: a move to where the pointer already is reports nothing.
      test::moveTo(setGrid, QPoint(1, 1));
      test::moveTo(setGrid, centre(setGrid));
      QVERIFY2(strip->timer()->isActive(), round ? "after new project" : "first editor");
      QTRY_VERIFY_WITH_TIMEOUT(label->isVisible(), 2000);
      QCOMPARE(label->text(), QStringLiteral("Set Grid"));
      QCOMPARE(label->x(), strip->mapFrom(editor, setGrid->normalPicture()->mapTo(editor, QPoint(0, 0))).x());
      // The editor has a strip of its own, so hovering over its tools must leave the main window's
      // label hidden.
      QVERIFY(!t.window->tooltipStrip()->label()->isVisible());

      // The editor's own background hides its label and stops its timer.
      t.window->backgroundMoved(Window::frmrockshape);
      QVERIFY(!label->isVisible());
      QVERIFY(!strip->timer()->isActive());
    }
  }

  void showTooltipsMenuTurnsThemOffAndOn() {
    ProgramUnderTest t;
    auto* item = t.window->findChild<QAction*>(QStringLiteral("mnutooltips"));
    QVERIFY(item && item->isCheckable() && item->isChecked());
    QLabel* label = t.window->tooltipStrip()->label();
    t.window->hoverTooltip(7);
    QTRY_VERIFY_WITH_TIMEOUT(label->isVisible(), 2000);

    item->trigger();
    QVERIFY(!item->isChecked());
    QVERIFY(!label->isVisible());
    t.window->hoverTooltip(3);  // ignored while off
    QTest::qWait(250);
    QVERIFY(!label->isVisible());

    item->trigger();
    QVERIFY(item->isChecked());
    QTRY_VERIFY_WITH_TIMEOUT(label->isVisible(), 2000);
    // The label comes back without a new hover, and with the text of index 7. The hover over 3
    // made while tooltips were off has therefore not replaced the recorded index.
    QCOMPARE(label->text(), QStringLiteral("Rock Shape"));
  }

  void openedExampleDropsFiveRocks() {
    ProgramUnderTest t;
    t.dialogs.openName = test::example("disc.rox");
    t.window->openProject();
    QCOMPARE(t.texts(), std::vector<std::string>{"File Opened"});
    QVERIFY(t.messages[0].information);

    t.window->runCommand(ToolbarCommand::Run);
    QVERIFY(t.window->isShown(Window::Form1));
    auto* form1 = qobject_cast<gui::Form1*>(t.window->window(Window::Form1));
    QVERIFY(form1);
    QCOMPARE(form1->windowTitle(), QStringLiteral("Cragwend Trajectory Paths"));
    auto* nit = form1->findChild<QLineEdit*>(QStringLiteral("Text24"));
    // Selects the old number so that the typed 5 replaces it instead of being added to it.
    nit->selectAll();
    test::keysTo(nit, QStringLiteral("5"));
    QCOMPARE(t.project.record.text(field::Form1::Text24), std::string("5"));

    PaintsDuringRun paints(form1->plot(), *t.window);
    auto* drop = form1->findChild<QPushButton*>(QStringLiteral("Command1"));
    // The click returns when the run is over, so the progress and the results can be read straight
    // after it without waiting.
    test::clickAt(drop);
    QCOMPARE(t.texts(), std::vector<std::string>{"File Opened"});
    QCOMPARE(form1->progress()->maximum(), 5);
    QCOMPARE(form1->progress()->value(), 5);
    QVERIFY(paints.count > 0);  // the animation was painted while the run went on
    QVERIFY(!t.host.busy());

    const PlotSurface& plot = t.project.surfaces.Form1_Picture1;
    const RockResults& r = t.project.results;
    QCOMPARE(r.rocks(), 5);
    for (int k = 1; k <= 5; ++k) {
      // Rocks and steps are both numbered from 1. A path needs at least two points to be drawn as
      // a line.
      QVERIFY(r.nsteps(k) >= 2);
      std::vector<PlotPoint> path;
      // Rebuilds the path from the stored history, so the plot is compared with the results and
      // not just checked for having some line on it.
      for (int s = 1; s <= r.nsteps(k); ++s) path.push_back({r.xhist(s, k), r.yhist(s, k)});
      QVERIFY2(test::countPolylines(plot, path, colour::midBlue) >= 1, "path of every rock");
      // Looks for one edge of the rock's final outline, from corner 1 to corner 2, as a sign that
      // the outline was drawn.
      QVERIFY2(test::countLines(plot, r.xrockfinal(1, k), r.yrockfinal(1, k), r.xrockfinal(2, k), r.yrockfinal(2, k),
                                colour::black) >= 1,
               "final outline of every rock");
    }
    QVERIFY(!t.project.surfaces.Form1_picxscale.ops().empty());
    QVERIFY(!t.project.surfaces.Form1_picyscale.ops().empty());
  }

  void runPlotZoomsWithTheRightButton() {
    ProgramUnderTest t;
    t.dialogs.openName = test::example("disc.rox");
    t.window->openProject();
    t.window->runCommand(ToolbarCommand::Run);
    auto* form1 = qobject_cast<gui::Form1*>(t.window->window(Window::Form1));
    gui::PlotWidget* plot = form1->plot();
    // Lets the layout settle first, since the drag's two ends are worked out from the plot's size.
    QTest::qWait(20);
    const QPoint from(plot->width() / 4, plot->height() / 4), to(plot->width() / 2, plot->height() / 2);
    // The ends are converted before the drag: the zoom changes the scale, and the same pixels
    // would give other coordinates afterwards.
    const QPointF userFrom = plot->toUser(from), userTo = plot->toUser(to);

    test::pressAt(plot, from, Qt::RightButton);
    test::moveTo(plot, to);
    // A reference into the surface, so the check after the release sees the current state and not
    // a copy from the middle of the drag.
    const PlotRect& z = t.project.surfaces.Form1_Picture1.zoomRect();
    QVERIFY(z.visible);
    QCOMPARE(z.colour, colour::teal);
    const QPoint inside = (from + to) / 2;
    // The middle of the dragged rectangle is teal on screen, which shows that the rectangle is
    // really painted and not just recorded in the surface.
    QCOMPARE(plot->grab().toImage().pixelColor(inside), QColor(0, 128, 128));

    test::releaseAt(plot, to, Qt::RightButton);
    QVERIFY(!z.visible);
    const UserScale& s = t.project.surfaces.Form1_Picture1.scale();
    // The new view starts at the corner where the drag began and is as wide as the drag, so left +
    // width falls on the x of the release.
    QCOMPARE(s.left, float(userFrom.x()));
    QCOMPARE(s.top, float(userFrom.y()));
    QCOMPARE(s.left + s.width, float(userTo.x()));
    QVERIFY(plot->grab().toImage().pixelColor(inside) != QColor(0, 128, 128));

    // Command3 goes back to the full view, which runs from x = -5 to 175 (width 180).
    test::clickAt(form1->findChild<QPushButton*>(QStringLiteral("Command3")));
    QCOMPARE(t.project.surfaces.Form1_Picture1.scale().left, -5.0f);
    QCOMPARE(t.project.surfaces.Form1_Picture1.scale().width, 180.0f);
    // The rulers follow the view.
    QCOMPARE(t.project.surfaces.Form1_picxscale.scale().width, 180.0f);
  }

  // "Save picture..." is on the run window's right-click menu, but a right
  // button on the plot itself stays the zoom drag.
  void runWindowSavesItsPicture() {
    ProgramUnderTest t;
    t.dialogs.openName = test::example("disc.rox");
    t.window->openProject();
    t.window->runCommand(ToolbarCommand::Run);
    auto* form1 = qobject_cast<gui::Form1*>(t.window->window(Window::Form1));
    QVERIFY(form1);
    // With this policy Qt neither opens a menu on the plot nor hands the request to its parent, so
    // the right button is left to the zoom drag.
    QCOMPARE(form1->plot()->contextMenuPolicy(), Qt::PreventContextMenu);
    gui::SavePicture* save = form1->savePicture();
    QVERIFY(save);
    QCOMPARE(save->action()->text(), QStringLiteral("Save picture..."));
    QVERIFY(form1->actions().contains(save->action()));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("run.svg"));
    // Stands in for the file dialog, which would otherwise wait for a user. The lambda holds path
    // by reference, so path must live until the action has been triggered.
    save->setFileChooser([&path](QWidget*) { return path; });
    save->action()->trigger();
    QFile svg(path);
    QVERIFY(svg.open(QIODevice::ReadOnly));
    const QByteArray text = svg.readAll();
    QVERIFY(text.startsWith("<?xml") || text.startsWith("<svg"));
    // Asks for at least one drawn shape, so a file with a header and an empty picture does not
    // pass.
    QVERIFY(text.contains("<path") || text.contains("<line"));
  }

  void missingGroupOpensTheMissingDataWindow() {
    ProgramUnderTest t;
    t.dialogs.openName = test::example("disc.rox");
    t.window->openProject();
    t.window->runCommand(ToolbarCommand::Nets);  // nets to be confirmed again
    t.window->runCommand(ToolbarCommand::Run);
    auto* form1 = qobject_cast<gui::Form1*>(t.window->window(Window::Form1));
    // The nets group is waiting, so instead of dropping rocks the button brings up the list of
    // what is missing.
    test::clickAt(form1->findChild<QPushButton*>(QStringLiteral("Command1")));

    QVERIFY(t.window->isShown(Window::frmmissingdata));
    gui::ChildWindow* missing = t.window->window(Window::frmmissingdata);
    // True for a top-level window, one that is not framed inside the main window's client area.
    QVERIFY(missing->isWindow());
    QCOMPARE(missing->windowTitle(), QStringLiteral("Missing Data"));
    for (int i = 1; i <= 7; ++i) {
      auto* box = missing->findChild<QCheckBox*>(QStringLiteral("Check_%1").arg(i));
      QVERIFY(box);
      // The boxes are numbered as the data groups are, so box 4 stands for the nets and has to be
      // the one ticked.
      QCOMPARE(box->isChecked(), i == 4);  // ticked: missing, as the heading says
    }
    QCOMPARE(t.project.results.rocks(), 0);  // no rock was dropped
    QCOMPARE(form1->progress()->value(), 0);

    test::clickAt(missing->findChild<QPushButton*>(QStringLiteral("Command1")));
    QVERIFY(!t.window->isShown(Window::frmmissingdata));
  }

  void openingHidesEveryChildWindow() {
    ProgramUnderTest t;
    // Opens windows of both kinds, an editor inside the client area and two top-level ones, since
    // opening a file has to hide them all.
    t.window->runCommand(ToolbarCommand::SlopeDetails);
    t.window->showWindow(Window::frmadvanced);
    t.window->showWindow(Window::frmmissingdata);
    t.dialogs.openName = test::example("square.rox");
    t.window->openProject();
    QCOMPARE(t.texts(), std::vector<std::string>{"File Opened"});
    for (Window w : allWindows()) QVERIFY2(!t.window->isShown(w), windowName(w));
    QVERIFY(!t.host.busy());
  }

  void refusedFileChangesNothing() {
    ProgramUnderTest t;
    t.window->runCommand(ToolbarCommand::SlopeDetails);
    QTemporaryDir dir;
    const QString cut = dir.filePath(QStringLiteral("cut.rox"));
    QFile f(cut);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Three records, where a saved project has 212, so the file ends long before it is complete.
    f.write("10\r\n10\r\n10\r\n");
    f.close();
    // Differs from the 10 that a new project starts with, so a record reset by the refused file
    // would be noticed.
    t.project.record.setText(field::frmcoordinates::Text1, 1, "12");

    t.dialogs.openName = cut;
    t.window->openProject();
    QCOMPARE(t.messages.size(), size_t(1));
    // Compares the fixed beginning only; the reason for the refusal follows the colon.
    QVERIFY(QString::fromStdString(t.messages[0].text).startsWith(QStringLiteral("The file could not be opened: ")));
    QVERIFY(t.window->isShown(Window::frmcoordinates));
    QCOMPARE(t.project.record.text(field::frmcoordinates::Text1, 1), std::string("12"));
    QCOMPARE(t.project.datastatus(1), kRecheck);
  }

  // No file name is set in t.dialogs, so both dialogs answer as if the user had cancelled them.
  // The open editor must stay open and no message may appear.
  void cancelledDialogsDoNothing() {
    ProgramUnderTest t;
    t.window->runCommand(ToolbarCommand::SlopeDetails);
    t.window->openProject();
    t.window->saveProject();
    QVERIFY(t.messages.empty());
    QVERIFY(t.window->isShown(Window::frmcoordinates));
  }

  void saveWritesTheChosenFile() {
    ProgramUnderTest t;
    QTemporaryDir dir;
    // The name has no extension; the program adds .rox, as the file opened below shows.
    t.dialogs.saveName = dir.filePath(QStringLiteral("fresh"));
    gui::PictureButton* save = t.window->toolbarButton(3);
    test::clickAt(save, centre(save), Qt::LeftButton);
    QVERIFY(t.messages.empty());
    QFile f(dir.filePath(QStringLiteral("fresh.rox")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Lines end in CR LF, so splitting at the line feed leaves a carriage return at the end of
    // each record, as in "0\r".
    const QList<QByteArray> records = f.readAll().split('\n');
    QCOMPARE(records.size(), 213);  // 212 records and the empty rest after the last line end
    QCOMPARE(records[0], QByteArray("0\r"));
    QCOMPARE(records[166], QByteArray("1\r"));  // nrockpoints from the rock shape window's creation
  }

  void newProjectLeavesNoChildWindowShowing() {
    ProgramUnderTest t;
    t.dialogs.openName = test::example("disc.rox");
    t.window->openProject();
    t.window->runCommand(ToolbarCommand::Run);
    // A QPointer turns null when its object is deleted, which lets the test tell a window that was
    // replaced from one that was merely hidden.
    QPointer<gui::ChildWindow> oldForm1 = t.window->window(Window::Form1);
    t.project.record.setText(field::frmcoordinates::Text1, 1, "12");

    gui::PictureButton* fresh = t.window->toolbarButton(1);
    test::clickAt(fresh, centre(fresh), Qt::LeftButton);
    QVERIFY(oldForm1.isNull());
    for (Window w : allWindows()) {
      // After New every window exists, in contrast to the start of the program, where only those
      // in kLoadWindows do.
      QVERIFY2(t.window->window(w) != nullptr, windowName(w));
      QVERIFY2(!t.window->isShown(w), windowName(w));
    }
    QCOMPARE(t.project.record.text(field::frmcoordinates::Text1, 1), std::string("10"));
    QCOMPARE(t.project.datastatus(1), kConfirmed);  // no window holds the flags
  }

  void advancedOptionsIsAWindowOfItsOwn() {
    ProgramUnderTest t;
    auto* item = t.window->findChild<QAction*>(QStringLiteral("mnuadvanced"));
    item->trigger();
    gui::ChildWindow* adv = t.window->window(Window::frmadvanced);
    QVERIFY(adv && adv->isWindow() && adv->isVisible());
    QCOMPARE(adv->windowTitle(), QStringLiteral("Advanced Options"));
    // The window is not modal and the main window stays enabled, so work can go on there while the
    // options are open.
    QVERIFY(!adv->isModal());
    QVERIFY(t.window->isEnabled());

    auto* maxArray = adv->findChild<QLineEdit*>(QStringLiteral("Text12"));
    QCOMPARE(maxArray->text(), QStringLiteral("5000"));
    // Puts the cursor at the end without selecting anything, so Backspace takes off the last digit
    // alone and 5000 becomes 500.
    maxArray->end(false);
    test::keyTo(maxArray, Qt::Key_Backspace);
    // The record follows the typing at once, before the window's button is pressed.
    QCOMPARE(t.project.record.text(field::frmadvanced::Text12), std::string("500"));
    test::clickAt(adv->findChild<QPushButton*>(QStringLiteral("Command1")));
    QVERIFY(!adv->isVisible());

    item->trigger();
    QCOMPARE(t.window->window(Window::frmadvanced), adv);
    QCOMPARE(maxArray->text(), QStringLiteral("500"));
  }

  void inputIsHeldOffDuringARun() {
    ProgramUnderTest t;
    // A separate top-level button outside the main window: blocking the main window alone would
    // not stop a click on it.
    QPushButton other(QStringLiteral("other"));
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    QSignalSpy clicks(&other, &QPushButton::clicked);
    t.window->runGuarded([&] {
      // Both ways in are tried during the run, a mouse click on another window and a command
      // called directly, and both must be ignored.
      test::clickAt(&other);
      t.window->runCommand(ToolbarCommand::SlopeDetails);
    });
    QCOMPARE(clicks.count(), 0);
    QVERIFY(!t.window->isShown(Window::frmcoordinates));
    test::clickAt(&other);
    // One click and not two: the click made during the run was dropped, not kept back and
    // delivered afterwards.
    QCOMPARE(clicks.count(), 1);
  }

  void runOutOfMemoryEndsWithAMessage() {
    ProgramUnderTest t;
    // runGuarded has to catch the exception, turn it into a message and clear the running state.
    // If that state stayed set, later commands would be ignored as they are during a run.
    t.window->runGuarded([] { throw std::bad_alloc(); });
    QCOMPARE(t.texts(), std::vector<std::string>{"There is not enough memory for this run"});
    QVERIFY(!t.window->running());
  }

  void closingAChildWindowOnlyHidesIt() {
    ProgramUnderTest t;
    t.window->runCommand(ToolbarCommand::SlopeDetails);
    QPointer<gui::ChildWindow> editor = t.window->window(Window::frmcoordinates);
    // The frame around the editor in the client area. Closing it does what the close button in its
    // title bar does.
    auto* frame = t.window->clientArea()->activeSubWindow();
    QVERIFY(frame);
    frame->close();
    QVERIFY(!t.window->isShown(Window::frmcoordinates));
    QVERIFY(!editor.isNull());
    t.window->runCommand(ToolbarCommand::SlopeDetails);
    QVERIFY(t.window->isShown(Window::frmcoordinates));
    // The same editor object comes back, so pointers to it stay valid after its window has been
    // closed.
    QCOMPARE(t.window->window(Window::frmcoordinates), editor.data());
  }

  // The design windows and the sources editor are framed apart from the
  // program's other windows: their close button and Close All hide them too.
  void theDesignAndSourcesWindowsCloseAsTheOthersDo() {
    ProgramUnderTest t;
    QMdiArea* area = t.window->clientArea();
    t.window->design()->showDesignValues();
    QPointer<QMdiSubWindow> design = area->activeSubWindow();
    QVERIFY(design && design->isVisible());
    design->close();
    QVERIFY(!design.isNull());
    QVERIFY(!design->isVisible());
    t.window->design()->showEnvelopes();
    t.window->showSources();
    int shown = 0;
    for (QMdiSubWindow* f : area->subWindowList()) shown += f->isVisible();
    // These are the frames of the envelopes and the sources; the frame closed above still exists
    // but must not have come back.
    QCOMPARE(shown, 2);
    t.window->closeAllWindows();
    for (QMdiSubWindow* f : area->subWindowList()) QVERIFY2(!f->isVisible(), qPrintable(f->objectName()));
  }

  void closingDuringARunStopsItThenCloses() {
    ProgramUnderTest t;
    bool stopSeen = false;
    // A QVERIFY that fails inside this lambda leaves the lambda, not the test, so the result is
    // carried out in stopSeen and checked again after the run.
    t.window->runGuarded([&] {
      // During a run close() is refused and asks the run to stop. The window remembers the request
      // and closes once runGuarded ends, with no second call.
      QVERIFY(!t.window->close());
      stopSeen = t.host.stopRequested();
      QVERIFY(t.window->isVisible());
    });
    QVERIFY(stopSeen);
    QVERIFY(!t.window->isVisible());
  }

  // With unsaved changes dropped when asked (the fixture's answer), Exit
  // closes every window and shows no message.
  void exitClosesEveryWindow() {
    ProgramUnderTest t;
    t.window->runCommand(ToolbarCommand::SlopeDetails);
    t.window->showWindow(Window::frmadvanced);
    t.project.record.setText(field::frmcoordinates::Text1, 1, "12");
    t.window->findChild<QAction*>(QStringLiteral("mnuexit"))->trigger();
    QVERIFY(!t.window->isVisible());
    // This window is a top-level one, so it does not disappear with the main window's client area
    // and has to be closed separately. It can still be asked here because closing hides it without
    // deleting it.
    QVERIFY(!t.window->window(Window::frmadvanced)->isVisible());
    QVERIFY(t.messages.empty());
  }
};

QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
