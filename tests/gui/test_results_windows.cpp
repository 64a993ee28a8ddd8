// SPDX-License-Identifier: GPL-3.0-or-later
// The results windows seen through the program: the summary after a run, the
// histogram buttons and the histogram window, the run-out and zone windows,
// their messages when there is nothing to show, a new project while they are
// open, and "Save picture..." of a plot window.
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QDockWidget>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>

#include "base/number_text.h"
#include "editors/analysis_points_editor.h"
#include "gui/gui_fixture.h"
#include "gui/picture_button.h"
#include "gui/plot_widget.h"
#include "gui/save_picture.h"
#include "gui/tooltip_strip.h"
#include "gui/widget_actions.h"
#include "results/histogram.h"
#include "results/windows/frmhisto1.h"
#include "results/windows/frmouputtoolbar.h"
#include "results/windows/frmoutput.h"
#include "results/windows/frmrockposition.h"
#include "results/windows/title_label.h"
#include "results/windows/zone_windows.h"
#include "results/zones.h"
#include "run/windows/form1.h"

using namespace cragwend;
using test::ProgramUnderTest;

namespace {

// Analysis point 4 of the runs below lies left of the slope's start, where
// no rock goes.
constexpr int kUnreachedPoint = 4;

// Opens the example with three analysis points (x = 50, 100, 150), adds a
// fourth at x = 1, and drops five rocks from the run window.
void runExample(ProgramUnderTest& t) {
  t.dialogs.openName = test::example("nets-and-analysis.rox");
  t.window->openProject();
  // The whole list is compared, so a second message while opening, such as a complaint about the
  // file, fails here.
  QCOMPARE(t.texts(), std::vector<std::string>{"File Opened"});
  setAnalysisCount(t.project, 4);
  t.project.record.setText(field::frmanalysispoints::Text1, kUnreachedPoint, "1");
  // Changing the record is not enough: the count and the new x go through the same confirmation as
  // the editor's OK before the run is started.
  QVERIFY(okAnalysisPoints(t.project).done);
  t.window->runCommand(ToolbarCommand::Run);
  auto* form1 = qobject_cast<gui::Form1*>(t.window->window(Window::Form1));
  QVERIFY(form1);
  test::clickAt(form1->findChild<QPushButton*>(QStringLiteral("Command1")));
  // Read straight after the click, so the run has to be finished by the time clickAt returns.
  QCOMPARE(t.project.results.rocks(), 5);
  // Drops "File Opened" and whatever the run reported, so that a test can compare the complete
  // message list with what its own steps cause.
  t.messages.clear();
}

// The analysis point of the last run with the most passages.
int busiestPoint(const Project& p) {
  // The strict comparison keeps the lower point on a tie: counts of 3, 5, 5, 0 give point 2. If no
  // rock passed any point the answer is still 1, so a caller that needs samples has to check the
  // count as well.
  int best = 1;
  for (int i = 1; i <= p.summary.ncrossings.hi(); ++i)
    if (p.summary.ncrossings(i) > p.summary.ncrossings(best)) best = i;
  return best;
}

// The member is dereferenced unchecked, so q and point must name one that exists: a quantity with
// a button, and a column from 1 to 5.
std::vector<float> samples(const Project& p, Quantity q, int point) {
  return histogramSamples(p.summary, *histogramMember(q, point));
}

// Widgets in different panels have positions relative to different parents. Mapping both into root
// makes their edges comparable. QRect's right() and bottom() are the last pixel inside, so a
// strict < between neighbours means that they do not overlap.
QRect geometryIn(const QWidget* w, const QWidget* root) { return QRect(w->mapTo(root, QPoint(0, 0)), w->size()); }

// A window that is not shown brings a warning in the log, not a null result: the pointer is null
// when window(id) has none or it is of another class. The warning names the window, which a failed
// check on the pointer would not.
template <class W>
W* shownWindow(ProgramUnderTest& t, Window id) {
  if (!t.window->isShown(id)) qWarning("%s is not shown", windowName(id));
  return qobject_cast<W*>(t.window->window(id));
}

// Copies keep the order of drawing. The histogram test relies on this to match bar number to bin
// number, and the zone test to take the first circle.
std::vector<DrawOp> opsOf(const PlotSurface& s, DrawOp::Kind kind, Rgb c) {
  std::vector<DrawOp> out;
  for (const DrawOp& op : s.ops())
    if (op.kind == kind && op.colour == c) out.push_back(op);
  return out;
}

// Pointer movement over w at `at`, delivered to the widget under it as the
// windowing system delivers it (whatever the test screen's size).
void moveOver(QWidget* w, QPoint at) {
  // childAt gives null over bare background, and then w itself receives the event. The position
  // has to be mapped into the target's own coordinates, because that is what a widget expects in a
  // mouse event.
  QWidget* target = w->childAt(at);
  if (!target) target = w;
  const QPoint local = target->mapFrom(w, at);
  QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(target->mapToGlobal(local)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(target, &move);
}

// The widget has painted every operation its surface holds.
bool paintedAll(gui::PlotWidget* w) {
  // grab paints the widget now, even if the screen has not exposed it yet, so the count of
  // rendered operations is up to date when it is read. An empty surface counts as a failure;
  // otherwise a plot that drew nothing would pass.
  w->grab();
  return w->surface() && !w->surface()->ops().empty() && w->opsRendered() >= w->surface()->ops().size();
}

}  // namespace

class ResultsWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  void summaryShowsTheExtremesTheCoreFound() {
    ProgramUnderTest t;
    runExample(t);
    const Project& p = t.project;
    const int point = busiestPoint(p);
    // The loop below dereferences what minmax_element returns, which for an empty list of samples
    // would be its end.
    QVERIFY2(p.summary.ncrossings(point) > 0, "some rock passes an analysis point");

    t.window->runCommand(ToolbarCommand::Summary);
    auto* out = shownWindow<gui::frmoutput>(t, Window::frmoutput);
    QVERIFY(out);
    QCOMPARE(out->windowTitle(), QStringLiteral("Output data"));

    // Rows: maximum and minimum of vx, vy, w, vabs, ke.
    const std::array<Quantity, 5> rows{Quantity::Horizontal, Quantity::Vertical, Quantity::Angular, Quantity::Absolute,
                                       Quantity::Energy};
    for (size_t k = 0; k < rows.size(); ++k) {
      const std::vector<float> s = samples(p, rows[k], point);
      const auto [mn, mx] = std::minmax_element(s.begin(), s.end());
      // Two rows for each quantity, the maximum first: k = 0 gives rows 1 and 2, k = 4 gives rows
      // 9 and 10.
      const int row = 2 * static_cast<int>(k) + 1;
      // The expected text goes through generalText, so the comparison covers the formatting of the
      // number as well as its value.
      QCOMPARE(out->field(point, row)->text().toStdString(), generalText(*mx));
      QCOMPARE(out->field(point, row + 1)->text().toStdString(), generalText(*mn));
    }
    for (int row = 1; row <= 10; ++row) {
      QCOMPARE(out->field(kUnreachedPoint, row)->text(), QStringLiteral("No data"));
      QVERIFY(out->field(5, row)->text().isEmpty());  // beyond nanalysis: untouched
      QVERIFY(out->field(point, row)->isReadOnly());
    }
    // Ties the control's name to its place: row 4 is 2 * 1 + 2, the minimum of the second
    // quantity, the vertical velocity.
    QCOMPARE(out->findChild<QLineEdit*>(QStringLiteral("txtminyvelocity_%1").arg(point)), out->field(point, 4));

    // Points 1 and 3 side by side above 2, 4 and 5; "OK" in the free upper right.
    auto panel = [out](int i) { return geometryIn(out->findChild<QWidget*>(QStringLiteral("Frame_%1").arg(i)), out); };
    QCOMPARE(panel(1).top(), panel(3).top());
    QVERIFY(panel(1).right() < panel(3).left());
    for (int i : {2, 4, 5}) QVERIFY(panel(i).top() > panel(1).bottom());
    QVERIFY(panel(2).right() < panel(4).left() && panel(4).right() < panel(5).left());
    const QRect ok = geometryIn(out->findChild<QPushButton*>(QStringLiteral("Command2")), out);
    QVERIFY(ok.left() > panel(3).right() && ok.bottom() < panel(5).top());
    QCOMPARE(out->findChild<QLabel*>(QStringLiteral("lblpoint_3"))->text(), QStringLiteral("Analysis Point 3"));

    test::clickAt(out->findChild<QPushButton*>(QStringLiteral("Command2")));
    QVERIFY(!t.window->isShown(Window::frmoutput));
  }

  void everyHistogramButtonDrawsItsMember() {
    ProgramUnderTest t;
    runExample(t);
    const int point = busiestPoint(t.project);
    t.window->runCommand(ToolbarCommand::Histograms);
    auto* buttons = shownWindow<gui::frmouputtoolbar>(t, Window::frmouputtoolbar);
    QVERIFY(buttons);
    // Docked beside the client area: never over the histogram it chooses.
    QVERIFY(qobject_cast<QDockWidget*>(buttons->parentWidget()));
    // The buttons sit in a dock and the client area elsewhere in the main window, so both
    // rectangles are taken in screen coordinates before they are intersected.
    const QRect area(t.window->clientArea()->mapToGlobal(QPoint(0, 0)), t.window->clientArea()->size());
    QVERIFY(!area.intersects(QRect(buttons->mapToGlobal(QPoint(0, 0)), buttons->size())));
    QCOMPARE(buttons->windowTitle(), QStringLiteral("Output Histograms"));

    // The order of the button rows, which is not that of the summary: here the vertical velocity
    // comes before the horizontal one.
    const std::array<Quantity, 5> rows{Quantity::Vertical, Quantity::Horizontal, Quantity::Angular, Quantity::Absolute,
                                       Quantity::Energy};
    for (int row = 1; row <= 5; ++row) {
      const HistogramMember& m = *histogramMember(rows[static_cast<size_t>(row - 1)], point);
      gui::PictureButton* b = buttons->button(row, point);
      QCOMPARE(b->normalPicture()->objectName(), QString::fromLatin1(m.button));

      // The title in the summary changes when a histogram is drawn, which makes it a sign of
      // drawing that can be read without the window. It is noted before the press and compared
      // while the button is held down.
      const std::string before = t.project.summary.titles.frmhisto1_Label1;
      test::pressAt(b, b->rect().center(), Qt::LeftButton);
      QVERIFY(b->pressedPicture()->isVisible() && !b->normalPicture()->isVisible());
      QCOMPARE(t.project.summary.titles.frmhisto1_Label1, before);  // nothing drawn before the release
      // Press and release are sent apart so that the state between them can be checked. The
      // release inside the button is what draws the histogram and shows its window.
      test::releaseAt(b, b->rect().center(), Qt::LeftButton);
      QVERIFY(!b->pressedPicture()->isVisible() && b->normalPicture()->isVisible());

      auto* histo = shownWindow<gui::frmhisto1>(t, Window::frmhisto1);
      QVERIFY2(histo, m.title);
      QCOMPARE(histo->windowTitle(), QString::fromLatin1(m.title));  // the caption follows the quantity
      QCOMPARE(histo->title()->text(), QString::fromLatin1(m.title));
      QVERIFY(histo->title()->isVisible());
      // Compares addresses: the widget must show the project's own surface, since a copy would
      // miss what is drawn there later.
      QCOMPARE(histo->plot()->surface(), &t.project.surfaces.frmhisto1_pichisto1);

      // One bar per bin in the member's colour, as high as the core counted.
      const auto layout = histogramLayout(samples(t.project, m.quantity, point), m.quantity == Quantity::Energy);
      // The layout is computed again from the samples, with the flag for energy that this quantity
      // needs, and is empty when there is nothing to draw. It is dereferenced from here on.
      QVERIFY(layout);
      const std::vector<DrawOp> bars = opsOf(*histo->plot()->surface(), DrawOp::Kind::FilledBox, m.bar);
      QCOMPARE(static_cast<int>(bars.size()), layout->nb());
      // Bar b2 is matched with bin b2 by position in the list, so the bars have to be drawn in the
      // order of the bins. The y2 of a box is its count, in data units and not pixels.
      for (int b2 = 0; b2 < layout->nb(); ++b2)
        QCOMPARE(bars[static_cast<size_t>(b2)].y2, float(layout->freq[size_t(b2)]));
      QVERIFY(paintedAll(histo->plot()));
    }
    QVERIFY(t.messages.empty());

    // The other columns are the other analysis points, row by row.
    for (int row = 1; row <= 5; ++row)
      for (int col = 1; col <= 5; ++col)
        QCOMPARE(buttons->button(row, col)->normalPicture()->objectName(),
                 QString::fromLatin1(histogramMember(rows[size_t(row - 1)], col)->button));

    test::clickAt(t.window->window(Window::frmhisto1)->findChild<QPushButton*>(QStringLiteral("cmdback")));
    QVERIFY(!t.window->isShown(Window::frmhisto1));
  }

  void histogramOfAPointNoRockReachesSaysNoData() {
    ProgramUnderTest t;
    runExample(t);
    // Makes sure of the premise: if a rock did pass x = 1, the message expected below would not
    // come, and the failure would point at the wrong place.
    QCOMPARE(t.project.summary.ncrossings(kUnreachedPoint), 0);
    t.window->runCommand(ToolbarCommand::Histograms);
    auto* buttons = shownWindow<gui::frmouputtoolbar>(t, Window::frmouputtoolbar);
    test::clickAt(buttons->button(1, kUnreachedPoint));
    // The blank at the end belongs to the message text; the comparison is exact.
    QCOMPARE(t.texts(), std::vector<std::string>{"No data "});
    QVERIFY(!t.window->isShown(Window::frmhisto1));

    // Point 5 is not part of the run: its buttons are not offered.
    QCOMPARE(histogramPoints(t.project.summary), 4);
    // Both sides of the limit in each row: column 4 is offered although no rock got there, column
    // 5 is not. What counts is whether the point is part of the run, not whether it has data.
    for (int row = 1; row <= 5; ++row) {
      QVERIFY(!buttons->button(row, 5)->isVisible());
      QVERIFY(buttons->button(row, 4)->isVisible());
    }

    // Another window in the client area takes the buttons' place.
    t.window->runCommand(ToolbarCommand::SlopeDetails);
    QVERIFY(!t.window->isShown(Window::frmouputtoolbar));
  }

  void runOutAndBothZonesDraw() {
    ProgramUnderTest t;
    runExample(t);
    Project& p = t.project;

    t.window->runCommand(ToolbarCommand::Runout);
    auto* runout = shownWindow<gui::frmrockposition>(t, Window::frmrockposition);
    QVERIFY(runout);
    QCOMPARE(runout->windowTitle(), QStringLiteral("Final resting places of rocks"));
    QCOMPARE(runout->title()->text(), QStringLiteral("Cragwend Distribution"));
    QVERIFY(paintedAll(runout->plot()));
    QVERIFY(paintedAll(runout->histogram()));
    QCOMPARE(runout->histogram()->surface(), &p.surfaces.frmrockposition_pichisto1);
    // At least one blue bar means that the histogram counts some rocks; paintedAll above would be
    // content with axes and labels alone.
    QVERIFY(!opsOf(p.surfaces.frmrockposition_pichisto1, DrawOp::Kind::FilledBox, colour::blue).empty());
    // The bars stand under the slope they count, the x ruler under both.
    auto* xruler = runout->findChild<gui::PlotWidget*>(QStringLiteral("picxscale"));
    auto* yruler = runout->findChild<gui::PlotWidget*>(QStringLiteral("picyscale"));
    const QRect plot = geometryIn(runout->plot(), runout), histo = geometryIn(runout->histogram(), runout),
                xr = geometryIn(xruler, runout), yr = geometryIn(yruler, runout);
    // Equal left edge and width give plot, bars and ruler the same horizontal scale, so a bar
    // stands exactly below the stretch of slope it counts. The vertical ruler is held to the
    // plot's top and height for the same reason.
    QCOMPARE(histo.left(), plot.left());
    QCOMPARE(histo.width(), plot.width());
    QCOMPARE(xr.left(), plot.left());
    QCOMPARE(xr.width(), plot.width());
    QVERIFY(histo.top() > plot.bottom() && xr.top() > histo.bottom());
    QCOMPARE(yr.top(), plot.top());
    QCOMPARE(yr.height(), plot.height());
    QVERIFY(yr.right() < plot.left());

    struct Case {
      ToolbarCommand command;
      Window window;
      const char* caption;
      ZoneVariant variant;
    };
    for (const Case& c :
         {Case{ToolbarCommand::MaxZone, Window::frmmaxradius, "The maximum danger area", ZoneVariant::Maximum},
          Case{ToolbarCommand::MinZone, Window::frmminradius, "The Minimum Danger Area", ZoneVariant::Minimum}}) {
      t.window->runCommand(c.command);
      auto* zone = shownWindow<gui::ZoneWindow>(t, c.window);
      QVERIFY2(zone, c.caption);
      QCOMPARE(zone->windowTitle(), QString::fromLatin1(c.caption));
      const std::vector<DrawOp> circles = opsOf(*zone->plot()->surface(), DrawOp::Kind::Circles, zoneColour(c.variant));
      QVERIFY(!circles.empty());
      // The x2 of a circles operation holds the radius. It is compared with the radius of the same
      // variant, so a window that drew the other zone would fail here, as it would on the colour.
      QCOMPARE(circles.front().x2, *zoneRadius(p, c.variant));
      QVERIFY(paintedAll(zone->plot()));
      QVERIFY(paintedAll(zone->findChild<gui::PlotWidget*>(QStringLiteral("picxscale"))));
    }
    QVERIFY(t.messages.empty());
  }

  void withoutASlopeThereIsNoOutputData() {
    ProgramUnderTest t;  // nothing confirmed: no slope
    for (ToolbarCommand c : {ToolbarCommand::Runout, ToolbarCommand::MaxZone, ToolbarCommand::MinZone})
      t.window->runCommand(c);
    // One message for each of the three commands: none stays silent and none reports twice.
    QCOMPARE(t.texts(), std::vector<std::string>(3, "No output data available"));
    for (Window w : {Window::frmrockposition, Window::frmmaxradius, Window::frmminradius})
      QVERIFY2(!t.window->isShown(w), windowName(w));
  }

  void newProjectClosesTheHistogramButtonsAndKeepsTheRockType() {
    ProgramUnderTest t;
    runExample(t);
    const int16 rocktype = t.project.run.rock.rocktype;
    // Needed for the comparison after New: a type of 0 could not be told from one that had been
    // reset.
    QVERIFY(rocktype != 0);
    QCOMPARE(t.project.datastatus(3), kConfirmed);
    t.window->runCommand(ToolbarCommand::Summary);
    t.window->runCommand(ToolbarCommand::Histograms);
    // A QPointer turns null when its object is destroyed. That lets the test tell a window that
    // was deleted from one merely closed, and without touching a dangling pointer.
    QPointer<gui::ChildWindow> oldButtons = t.window->window(Window::frmouputtoolbar);
    QPointer<gui::ChildWindow> oldSummary = t.window->window(Window::frmoutput);
    QVERIFY(oldButtons->isVisible());
    // Draws a histogram before the new project, so that the empty title checked later is known to
    // have had something to lose.
    test::clickAt(qobject_cast<gui::frmouputtoolbar*>(oldButtons.data())->button(1, busiestPoint(t.project)));
    QVERIFY(!shownWindow<gui::frmhisto1>(t, Window::frmhisto1)->title()->text().isEmpty());

    t.window->runCommand(ToolbarCommand::New);
    QVERIFY(oldButtons.isNull());
    QVERIFY(oldSummary.isNull());
    QVERIFY(!t.window->isShown(Window::frmouputtoolbar));
    // The two halves of the rule side by side: the number of rock points goes back to 1, while the
    // rock type and its confirmed status stay.
    QCOMPARE(t.project.run.rock.nrockpoints, int16{1});
    QCOMPARE(t.project.run.rock.rocktype, rocktype);
    QCOMPARE(t.project.datastatus(3), kConfirmed);
    // The re-created histogram window has no title until it draws again.
    t.window->showWindow(Window::frmhisto1);
    QVERIFY(shownWindow<gui::frmhisto1>(t, Window::frmhisto1)->title()->text().isEmpty());

    // The summary is empty until the next run; the histograms still draw the
    // last run's samples.
    t.window->runCommand(ToolbarCommand::Summary);
    auto* out = shownWindow<gui::frmoutput>(t, Window::frmoutput);
    for (int i = 1; i <= 5; ++i)
      for (int row = 1; row <= 10; ++row) QVERIFY(out->field(i, row)->text().isEmpty());
    t.window->runCommand(ToolbarCommand::Histograms);
    auto* buttons = shownWindow<gui::frmouputtoolbar>(t, Window::frmouputtoolbar);
    // busiestPoint reads the crossings of the last run, so this click works because New leaves the
    // run's counts and samples in the project.
    test::clickAt(buttons->button(1, busiestPoint(t.project)));
    QVERIFY(t.window->isShown(Window::frmhisto1));
  }

  void backgroundOfAResultsWindowHidesTheTooltip() {
    ProgramUnderTest t;
    runExample(t);
    t.window->runCommand(ToolbarCommand::Summary);
    t.window->runCommand(ToolbarCommand::Histograms);
    QLabel* tip = t.window->tooltipStrip()->label();
    auto* out = shownWindow<gui::frmoutput>(t, Window::frmoutput);
    auto* buttons = shownWindow<gui::frmouputtoolbar>(t, Window::frmouputtoolbar);
    QWidget* panel = out->findChild<QWidget*>(QStringLiteral("Frame_2"));

    struct Case {
      QWidget* widget;
      QPoint at;
      bool hides;
    };
    const Case cases[] = {
        {out->field(2, 1), out->field(2, 1)->rect().center(), false},    // a control
        {panel, QPoint(panel->width() / 2, panel->height() - 6), true},  // the panel's empty foot
        {buttons->button(1, 1), buttons->button(1, 1)->rect().center(), false},
        {buttons, QPoint(buttons->width() - 3, buttons->height() - 3), true},  // the window's margin
    };
    for (const Case& c : cases) {
      // The tip is brought up afresh for each case, since the case before may have hidden it. The
      // wait of up to two seconds allows for a tip that does not appear at once.
      t.window->hoverTooltip(14);
      QTRY_VERIFY_WITH_TIMEOUT(tip->isVisible(), 2000);
      moveOver(c.widget, c.at);
      // Checks both directions: the tip must go over background and must stay over a control.
      QCOMPARE(!tip->isVisible(), c.hides);
    }
  }

  void savePictureWritesPngAndSvg() {
    ProgramUnderTest t;
    runExample(t);
    const int point = busiestPoint(t.project);
    t.window->runCommand(ToolbarCommand::Histograms);
    test::clickAt(shownWindow<gui::frmouputtoolbar>(t, Window::frmouputtoolbar)->button(1, point));
    auto* histo = shownWindow<gui::frmhisto1>(t, Window::frmhisto1);
    QVERIFY(histo);

    // A right click on the plot offers the item of the window's picture.
    QStringList offered;
    // Queued before the event is sent, because the menu runs its own event loop inside sendEvent.
    // The timer fires there, notes the items and closes the menu; without that, sendEvent would
    // not return.
    QTimer::singleShot(0, [&offered] {
      if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        for (QAction* a : menu->actions()) offered << a->text();
        menu->close();
      }
    });
    QContextMenuEvent right(QContextMenuEvent::Mouse, histo->plot()->rect().center(),
                            histo->plot()->mapToGlobal(histo->plot()->rect().center()));
    QApplication::sendEvent(histo->plot(), &right);
    QCOMPARE(offered, QStringList{QStringLiteral("Save picture...")});

    gui::SavePicture* save = histo->savePicture();
    QTemporaryDir dir;
    QString answer;
    // The chooser holds answer by reference, so each step below sets the path first and then
    // triggers the action. An empty path stands for a cancelled dialog.
    save->setFileChooser([&answer](QWidget*) { return answer; });

    answer = dir.filePath(QStringLiteral("histogram.png"));
    save->action()->trigger();
    const QImage png(answer);
    QVERIFY(!png.isNull());
    // The picture has the screen's real pixels: an area of 400 x 300 at a ratio of 2 has to give
    // 800 x 600.
    QCOMPARE(png.size(), save->layout().area->size() * save->layout().area->devicePixelRatioF());

    answer = dir.filePath(QStringLiteral("histogram.SVG"));
    save->action()->trigger();
    QFile svgFile(answer);
    // Opened under the name as typed: the capital letters choose SVG and no second extension is
    // added.
    QVERIFY(svgFile.open(QIODevice::ReadOnly));
    const QByteArray svg = svgFile.readAll();
    QVERIFY(svg.startsWith("<?xml"));
    QVERIFY(svg.contains(QByteArray(histogramMember(Quantity::Vertical, point)->title)));  // the framed title
    QVERIFY(svg.contains("#0000c0"));                                                      // the bars
    // The angle brackets show that the label is stored as text in the SVG and not as drawn
    // outlines.
    QVERIFY(svg.contains(">Frequency<"));                                      // a label inside the plot
    QVERIFY(t.messages.empty());

    // A folder that does not exist: a message, and no file.
    answer = dir.filePath(QStringLiteral("missing/histogram.png"));
    save->action()->trigger();
    // The list was empty just before, so this single message comes from the failed save. The count
    // stays at 1 after the cancelled one below.
    QCOMPARE(t.messages.size(), size_t(1));
    QVERIFY(QString::fromStdString(t.messages[0].text).startsWith(QStringLiteral("The picture could not be saved")));
    QVERIFY(!QFile::exists(answer));

    // Cancelled: nothing at all.
    answer.clear();
    save->action()->trigger();
    QCOMPARE(t.messages.size(), size_t(1));

    // The flag decides between svg and png when the name has no extension; in the third case the
    // extension already there wins over the flag.
    QCOMPARE(gui::withPictureExtension(QStringLiteral("/a/b"), true), QStringLiteral("/a/b.svg"));
    QCOMPARE(gui::withPictureExtension(QStringLiteral("/a/b"), false), QStringLiteral("/a/b.png"));
    QCOMPARE(gui::withPictureExtension(QStringLiteral("/a/b.svg"), false), QStringLiteral("/a/b.svg"));
  }

  // Pictures of every results window in a 1280 x 800 main window, for
  // looking at: only when CRAGWEND_SCREENSHOTS names a folder.
  void screenshots() {
    const QString dir = qEnvironmentVariable("CRAGWEND_SCREENSHOTS");
    if (dir.isEmpty()) QSKIP("CRAGWEND_SCREENSHOTS is not set");
    ProgramUnderTest t;
    runExample(t);
    auto shoot = [&](const char* name) {
      // Lets pending layout and paint events finish, so that the picture shows the window just
      // opened and not a state halfway.
      QApplication::processEvents();
      QVERIFY(t.window->grab().save(dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png")));
    };
    shoot("run");
    t.window->runCommand(ToolbarCommand::Summary);
    shoot("summary");
    t.window->runCommand(ToolbarCommand::Histograms);
    auto* buttons = shownWindow<gui::frmouputtoolbar>(t, Window::frmouputtoolbar);
    QVERIFY(buttons->grab().save(dir + QStringLiteral("/histogram_buttons.png")));
    // Four times the pixels with a ratio of 4 keeps the logical size: buttons of 200 x 100 are
    // rendered into 800 x 400 pixels, with finer detail and not merely enlarged.
    QImage large(buttons->size() * 4, QImage::Format_ARGB32);
    large.setDevicePixelRatio(4);
    buttons->render(&large);
    QVERIFY(large.save(dir + QStringLiteral("/histogram_buttons_x4.png")));
    test::clickAt(buttons->button(5, busiestPoint(t.project)));
    shoot("histogram");
    t.window->runCommand(ToolbarCommand::Runout);
    shoot("runout");
    t.window->runCommand(ToolbarCommand::MaxZone);
    shoot("zone_max");
    t.window->runCommand(ToolbarCommand::MinZone);
    shoot("zone_min");
  }
};

QTEST_MAIN(ResultsWindowsTest)
#include "test_results_windows.moc"
