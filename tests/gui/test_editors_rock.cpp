// SPDX-License-Identifier: GPL-3.0-or-later
// The start position editor, the rock shape window and the rock shape editor
// with its grid dialog, driven with the mouse and the keyboard.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QtTest/QtTest>

#include "base/number_text.h"
#include "editors/rock_types_editor.h"
#include "editors/slope_editor.h"
#include "editors/start_position_editor.h"
#include "editors/windows/frmrockshape.h"
#include "editors/windows/frmstartposition.h"
#include "gui/editor_context.h"
#include "gui/picture_button.h"
#include "gui/plot_widget.h"
#include "gui/widget_actions.h"
#include "model/rock_body.h"

using namespace cragwend;
using test::EditorContext;

namespace {

using test::child;
using test::click;
using test::type;

// A left click in a plot at the pixel nearest the user point (x, y); returns
// the user point the widget reports for that pixel.
QPointF clickAt(gui::PlotWidget* plot, double x, double y, Qt::MouseButton b = Qt::LeftButton) {
  // The point is rounded to a whole pixel, so the click lands slightly off (x, y). The returned
  // point is worked out from that pixel, and tests compare against it and not against the point
  // they asked for.
  const QPoint px = plot->toPixel(QPointF(x, y)).toPoint();
  test::clickAt(plot, px, b);
  return plot->toUser(QPointF(px));
}

}  // namespace

// The editors run in an EditorContext without the main window. It keeps lists of the windows shown
// and hidden and of the messages, and the tests read the outcome of a click from these and from
// the project.
class EditorRock : public QObject {
  Q_OBJECT
 private slots:
  void clickPlacesTheRockAndPlusTurnsIt() {
    EditorContext ctx;
    Project& p = ctx.project();
    // The slope and the rock shape are confirmed on the project before the start position is
    // entered, in the order the editors depend on each other. Each step must report done, or the
    // rest would test nothing.
    QVERIFY(okSlope(p).done);
    clickRockOption(p, 7);
    p.record.setText(field::frmrocktypes::text, 2, "2");
    QVERIFY(okRockTypes(p).done);
    QVERIFY(toolbarStartPosition(p).done);
    ctx.showWindow(Window::frmstartposition);
    QWidget* w = ctx.window(Window::frmstartposition);
    auto* pic = child<gui::PlotWidget>(w, "Picture1");

    // One coordinate of the rock serves as the witness: it must stay the same while "+" has no
    // effect and change once the rock is turned.
    const float before = p.run.rock.xrock(2);
    click(w, "Command2");  // "+" before any placement does nothing
    QCOMPARE(child<QLineEdit>(w, "Text1")->text(), QStringLiteral("0"));
    QCOMPARE(p.run.rock.xrock(2), before);

    const QPointF at = clickAt(pic, 60, 50);
    // An optional minus, at least one digit, and exactly two decimals.
    const QRegularExpression twoDecimals(QStringLiteral("^-?\\d+\\.\\d\\d$"));
    QVERIFY(twoDecimals.match(child<QLineEdit>(w, "Text5")->text()).hasMatch());
    // Compared with the point of the clicked pixel, so the texts match exactly in spite of the
    // rounding to pixels.
    QCOMPARE(child<QLineEdit>(w, "Text5")->text().toStdString(), fixed2Text(at.x()));
    QCOMPARE(child<QLineEdit>(w, "Text6")->text().toStdString(), fixed2Text(at.y()));
    QCOMPARE(p.views.frmstartposition.rockplaced, int16{1});

    click(w, "Command5");  // "+" by 5 degrees
    QCOMPARE(child<QLineEdit>(w, "Text1")->text(), QStringLiteral("5"));
    QVERIFY(p.run.rock.xrock(2) != before);
    // The angle goes from 5 back to 0. One degree less would be -1, which is refused, so the field
    // still reads 0.
    click(w, "Command1");  // "-" by 5 degrees
    click(w, "Command3");  // "-" by 1 degree: below 0, nothing happens
    QCOMPARE(child<QLineEdit>(w, "Text1")->text(), QStringLiteral("0"));
    QVERIFY(child<QLineEdit>(w, "Text1")->isReadOnly());

    click(w, "Command4");
    QCOMPARE(p.datastatus(5), kConfirmed);
    // The whole list is compared, so confirming must hide this window and no other.
    QCOMPARE(ctx.hidden, std::vector<Window>{Window::frmstartposition});
  }

  void rightDragZoomsAndZoom100Restores() {
    EditorContext ctx;
    Project& p = ctx.project();
    QVERIFY(okSlope(p).done);
    QVERIFY(toolbarStartPosition(p).done);
    ctx.showWindow(Window::frmstartposition);
    QWidget* w = ctx.window(Window::frmstartposition);
    auto* pic = child<gui::PlotWidget>(w, "Picture1");
    // Both corners are turned into pixels before the drag, while the unzoomed scale still applies.
    const QPoint from = pic->toPixel(QPointF(20, 80)).toPoint(), to = pic->toPixel(QPointF(60, 40)).toPoint();
    test::pressAt(pic, from, Qt::RightButton);
    // A move event names no button of its own. The right button goes in as the one being held,
    // which is what makes this a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(to), pic->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::RightButton,
                     Qt::NoModifier);
    QApplication::sendEvent(pic, &move);
    // The zoom frame is on view during the drag and must be gone after the release.
    QVERIFY(p.surfaces.frmstartposition_Picture1.zoomRect().visible);
    test::releaseAt(pic, to, Qt::RightButton);
    QVERIFY(!p.surfaces.frmstartposition_Picture1.zoomRect().visible);
    // Dragging from x = 20 to x = 60 leaves a width of 40. The tolerance of 1 covers the rounding
    // of both corners to pixels.
    QVERIFY(std::abs(p.surfaces.frmstartposition_Picture1.scale().width - 40) < 1);
    // The rulers follow the zoom: x from 20 to about 60, y from 80 down.
    auto* editor = qobject_cast<gui::frmstartposition*>(w);
    QCOMPARE(editor->xruler().scale().left, p.surfaces.frmstartposition_Picture1.scale().left);
    QCOMPARE(editor->yruler().scale().top, p.surfaces.frmstartposition_Picture1.scale().top);
    QStringList inView;  // the x ruler's numbers within the zoomed view
    const UserScale zoomed = editor->xruler().scale();
    // Labels outside the zoomed range stay in the list, so they are filtered by position. The left
    // edge counts and the right one does not, which keeps 60 out. The "unit" label is no number
    // and is skipped.
    for (const auto& [name, l] : editor->xruler().labels())
      if (l.visible && name != "unit" && l.left >= zoomed.left && l.left < zoomed.left + zoomed.width)
        inView << QString::fromStdString(l.text);
    QCOMPARE(inView, (QStringList{QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("50")}));
    for (const PlotSurface* r : {&editor->xruler(), &editor->yruler()}) {
      const PlotLabel* unit = r->label("unit");
      QVERIFY(unit && unit->visible);
      QCOMPARE(unit->text, std::string("m"));
    }
    click(w, "Command6");
    // 180 is the width of the whole view, and the ruler must return to it together with the plot.
    QCOMPARE(p.surfaces.frmstartposition_Picture1.scale().width, 180.0f);
    QCOMPARE(editor->xruler().scale().width, 180.0f);
    QCOMPARE(p.record.text(field::frmstartposition::Text5), std::string("25"));  // a zoom places nothing
  }

  void shapeOptionsShowTheirDimensionFields() {
    EditorContext ctx;
    ctx.showWindow(Window::frmrocktypes);
    QWidget* w = ctx.window(Window::frmrocktypes);
    // isVisible() is true only while the window is shown too, so the window has to be opened
    // before this is used.
    auto shown = [w](const char* name) { return child<QLineEdit>(w, name)->isVisible(); };
    QVERIFY(!shown("text_1") && !shown("text_2") && !shown("text_3") && !shown("text_4"));
    click(w, "Optionbox5");  // Trapezoid: a, b, c, h
    QVERIFY(shown("text_1") && shown("text_2") && shown("text_3") && shown("text_4"));
    // Changing the shape must also take away the fields the new one does not use, here a and c.
    click(w, "Optionbox8");  // Rectangle: b, h
    QVERIFY(!shown("text_1") && shown("text_2") && !shown("text_3") && shown("text_4"));
    QVERIFY(child<QRadioButton>(w, "Optionbox8")->isChecked());
    QVERIFY(!child<QRadioButton>(w, "Optionbox5")->isChecked());

    click(w, "Command1");  // b and h empty: a rectangle without area
    // Messages pile up in the context, so the last one belongs to the click just made.
    QCOMPARE(ctx.messages().texts().back(), std::string("The rock shape must have a non-zero area"));
    click(w, "cmdreset");
    // After a reset no shape is chosen, and the same OK button must now refuse for a different
    // reason.
    QVERIFY(!child<QRadioButton>(w, "Optionbox8")->isChecked());
    click(w, "Command1");
    QCOMPARE(ctx.messages().texts().back(), std::string("No rock type has been selected"));

    click(w, "Optionbox1");
    type(w, "text_1", "0.5");
    click(w, "Command1");
    QCOMPARE(ctx.project().datastatus(3), kConfirmed);
    QCOMPARE(ctx.project().run.rock.nrockpoints, int16{21});
    QCOMPARE(ctx.hidden.back(), Window::frmrocktypes);
  }

  void toolbarSelectsTheShapeOfAnOpenWindowWithItsFields() {
    EditorContext ctx;
    Project& p = ctx.project();
    // Chosen before the window opens, so that text_1 is on view and its disappearance can be
    // checked later.
    clickRockOption(p, 1);
    ctx.showWindow(Window::frmrocktypes);
    QWidget* w = ctx.window(Window::frmrocktypes);
    QVERIFY(child<QLineEdit>(w, "text_1")->isVisible());
    // As after opening a file of a rectangle: the shape is known, no option
    // is selected.
    p.run.rock.rocktype = 8;
    // All fourteen options are cleared, so the selection found afterwards can come only from
    // rocktype.
    for (int k = 1; k <= 14; ++k) p.record.setChecked(field::frmrocktypes::Optionbox, k, false);
    // Called on the project and not on the window. The window that is already open has to follow
    // the change by itself.
    toolbarRockShape(p);
    QVERIFY(child<QRadioButton>(w, "Optionbox8")->isChecked());
    QVERIFY(!child<QLineEdit>(w, "text_1")->isVisible());
    QVERIFY(child<QLineEdit>(w, "text_2")->isVisible());
    QVERIFY(child<QLineEdit>(w, "text_4")->isVisible());
  }

  void threeClicksAndCloseLoopGiveATriangleTheShapeWindowAccepts() {
    EditorContext ctx;
    ctx.showWindow(Window::frmrocktypes);
    QWidget* types = ctx.window(Window::frmrocktypes);
    click(types, "Optionbox14");
    QCOMPARE(ctx.hidden.back(), Window::frmrocktypes);
    QCOMPARE(ctx.shown.back(), Window::frmrockshape);
    auto* editor = ctx.as<gui::frmrockshape>(Window::frmrockshape);
    QVERIFY(editor->isVisible());

    gui::PlotWidget* area = editor->drawingArea();
    // The corners (2, 2), (6, 2) and (4, 5) make a triangle with an area of half of 4 times 3,
    // which is 6.
    clickAt(area, 2, 2);
    clickAt(area, 6, 2);
    clickAt(area, 4, 5);
    // The count runs one ahead of the clicks: it is 1 for an empty drawing and 4 after three
    // corners. Closing the loop leaves it at 4.
    QCOMPARE(ctx.project().run.rock.nrockpoints, int16{4});
    child<QAction>(editor, "mnuclose")->trigger();
    QCOMPARE(ctx.project().record.rockloopclosed, int16{1});
    QVERIFY(ctx.messages().messages.empty());

    click(editor, "Command1");
    // Leaving the drawing brings the shape window back, and the shape is confirmed there, not
    // here.
    QCOMPARE(ctx.hidden.back(), Window::frmrockshape);
    QCOMPARE(ctx.shown.back(), Window::frmrocktypes);
    click(types, "Command1");
    QVERIFY(ctx.messages().messages.empty());
    QCOMPARE(ctx.project().datastatus(3), kConfirmed);
    QCOMPARE(ctx.project().run.rock.nrockpoints, int16{4});
    QVERIFY(std::abs(ctx.project().run.rock.rockarea - 6.0f) < 0.3f);  // base 4, height 3, clicks to the pixel

    // A double-click on the chosen "User Defined" opens the drawing again,
    // as it was left.
    auto* option = child<QRadioButton>(types, "Optionbox14");
    // Eight pixels from the left edge at half height lies at the start of the button, where its
    // indicator is, however wide the button may be.
    test::doubleClickAt(option, QPoint(8, option->height() / 2), Qt::LeftButton);
    QCOMPARE(ctx.shown.back(), Window::frmrockshape);
    QVERIFY(option->isChecked());
    QCOMPARE(ctx.project().record.rockloopclosed, int16{1});
    QCOMPARE(ctx.project().run.rock.nrockpoints, int16{4});
  }

  // A drawing of two points can be neither closed nor left. Once it is emptied with "New", it can
  // be left again.
  void shapeEditorRefusalsAndItsTools() {
    EditorContext ctx;
    clickRockOption(ctx.project(), 14);
    ctx.showWindow(Window::frmrockshape);
    auto* editor = ctx.as<gui::frmrockshape>(Window::frmrockshape);
    gui::PlotWidget* area = editor->drawingArea();
    clickAt(area, 1, 1);
    clickAt(area, 3, 1);
    test::clickAt(editor->tool(4));  // "Close Loop"
    // The whole list is compared, so the two clicks before must not have raised any message.
    QCOMPARE(ctx.messages().texts(), std::vector<std::string>{"cannot close shapes defined 2 points or less"});
    click(editor, "Command1");
    QCOMPARE(ctx.messages().texts().back(), std::string("Cannot exit until the rock loop has been closed"));
    QVERIFY(editor->isVisible());

    // The readout follows the pointer with two decimals.
    const QPoint px = area->toPixel(QPointF(3.14159, 2)).toPoint();
    test::moveTo(area, px);
    QMouseEvent move(QEvent::MouseMove, QPointF(px), area->mapToGlobal(QPointF(px)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(area, &move);
    // The pixel nearest 3.14159 need not give 3.14, so the form is checked and not the value: one
    // digit and two decimals.
    QVERIFY(QRegularExpression(QStringLiteral("^\\d\\.\\d\\d$")).match(child<QLineEdit>(editor, "Text1")->text()).hasMatch());

    auto* grid = child<QAction>(editor, "mnugrid");
    QVERIFY(grid->isChecked());
    test::clickAt(editor->tool(1));  // "Set Grid"
    // The tool and the menu item share one state, so pressing the tool must also clear the check
    // mark in the menu.
    QVERIFY(!grid->isChecked());
    test::clickAt(editor->tool(0));  // "New"
    QCOMPARE(ctx.project().run.rock.nrockpoints, int16{1});
    click(editor, "Command1");
    QCOMPARE(ctx.shown.back(), Window::frmrocktypes);  // nothing drawn: the editor may be left
  }

  void gridDialogAppliesItsSpacingAndShowsTheFinenessMessage() {
    EditorContext ctx;
    ctx.showWindow(Window::frmrockshape);
    auto* editor = ctx.as<gui::frmrockshape>(Window::frmrockshape);
    child<QAction>(editor, "mnueditgrid")->trigger();
    QCOMPARE(ctx.shown.back(), Window::frmgrid);
    QWidget* dialog = ctx.window(Window::frmgrid);
    QVERIFY(dialog->isWindow());
    type(dialog, "txtxspace", "0.5");
    // The typed spacing reaches the project at once. Apply is what checks it and raises the
    // message.
    QCOMPARE(ctx.project().run.plot.xgridspace, 0.5f);
    click(dialog, "cmdapply");
    QCOMPARE(ctx.messages().messages.size(), size_t{1});
    QCOMPARE(ctx.messages().messages[0].text, std::string("The X grid is too fine to be displayed"));
    QCOMPARE(ctx.messages().messages[0].title, std::string("Message"));
    QVERIFY(ctx.messages().messages[0].information);
    click(dialog, "cmddefault");
    // Default sets the spacing back to 1 in both the field and the project.
    QCOMPARE(child<QLineEdit>(dialog, "txtxspace")->text(), QStringLiteral("1"));
    QCOMPARE(ctx.project().run.plot.xgridspace, 1.0f);
    click(dialog, "cmdapply");
    // Still one message in the list: a spacing of 1 is accepted where 0.5 was too fine.
    QCOMPARE(ctx.messages().messages.size(), size_t{1});
    click(dialog, "cmdcancel");
    QVERIFY(!dialog->isVisible());
  }
};

QTEST_MAIN(EditorRock)
#include "test_editors_rock.moc"
