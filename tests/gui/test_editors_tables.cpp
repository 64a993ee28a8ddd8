// SPDX-License-Identifier: GPL-3.0-or-later
// The slope, coefficient, analysis point and nets editor windows driven as a
// user drives them: typing, the buttons, paging, and the messages they give.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest/QtTest>

#include "editors/coefficients_editor.h"
#include "editors/slope_editor.h"
#include "gui/editor_context.h"
#include "gui/field_edit.h"
#include "gui/widget_actions.h"

using namespace cragwend;
using test::EditorContext;

namespace {

using test::child;
using test::type;

// Looks the widget up as a QAbstractButton, so the same helper presses push buttons and radio
// buttons.
void click(QWidget* w, const char* name) { test::clickAt(child<QAbstractButton>(w, name)); }

QString text(QWidget* w, const char* name) { return child<QLabel>(w, name)->text(); }

}  // namespace

// Each test builds its own EditorContext, so the record, the messages and the list of hidden
// windows start afresh. A test shows one editor, drives its widgets by object name, then checks
// three places: the widgets, the project behind them, and what the context recorded in
// ctx.messages() and ctx.hidden. Renaming a widget breaks these tests even when the editor still
// works.
class EditorTables : public QObject {
  Q_OBJECT
 private slots:
  // The new point (175, 5) lies further right than x 160 and lower than y 15, so both labels must
  // change: the maximum from 160 to 175, the origin's y from 15 to 5. The origin's x stays at 10.
  void typingASlopePointRedrawsThePreviewAndLabels() {
    EditorContext ctx;
    toolbarSlopeDetails(ctx.project());
    ctx.showWindow(Window::frmcoordinates);
    QWidget* w = ctx.window(Window::frmcoordinates);
    QCOMPARE(text(w, "lblxmax"), QStringLiteral("x 160 m"));
    QCOMPARE(text(w, "lblorigin"), QStringLiteral("x 10 m, y 15 m"));
    // Row 13 is on the first page; its two texts make a 13th point.
    type(w, "Text1_13", "175");
    type(w, "Text2_13", "5");
    QCOMPARE(ctx.project().record.text(field::frmcoordinates::Text1, 13), std::string("175"));
    QCOMPARE(text(w, "lblxmax"), QStringLiteral("x 175 m"));
    QCOMPARE(text(w, "lblorigin"), QStringLiteral("x 10 m, y 5 m"));
    // No button has been pressed: typing alone carries the points from the record into run.slope.
    QCOMPARE(ctx.project().run.slope.nslopepoints, int16{13});
    int circles = 0;
    // The comparison adds 1 for a circle and 0 for any other drawing operation, so the sum is one
    // circle per slope point.
    for (const auto& op : ctx.project().surfaces.frmcoordinates_Picture1.ops()) circles += op.kind == DrawOp::Kind::Circle;
    QCOMPARE(circles, 13);
  }

  void clearXThenOkGivesTheOriginMessage() {
    EditorContext ctx;
    ctx.showWindow(Window::frmcoordinates);
    QWidget* w = ctx.window(Window::frmcoordinates);
    // Clears the x column alone: row 1 loses its x and keeps its y of 80.
    click(w, "Command3");
    QCOMPARE(child<QLineEdit>(w, "Text1_1")->text(), QString());
    QCOMPARE(child<QLineEdit>(w, "Text2_1")->text(), QStringLiteral("80"));
    click(w, "Command5");
    QCOMPARE(ctx.messages().texts(), std::vector<std::string>{"The slope cannot be defined from a 0,0 origin"});
    // A refused OK must not ask the context to hide the window, and the window itself must still
    // be showing.
    QVERIFY(ctx.hidden.empty());
    QVERIFY(w->isVisible());

    click(w, "Command4");  // "Clear y data": every y field is empty too
    QCOMPARE(child<QLineEdit>(w, "Text2_12")->text(), QString());
    click(w, "Command2");  // Cancel keeps the cleared rows
    QCOMPARE(ctx.hidden, std::vector<Window>{Window::frmcoordinates});
    QCOMPARE(ctx.project().record.text(field::frmcoordinates::Text2, 1), std::string());
  }

  void slopeOkConfirmsAndHides() {
    EditorContext ctx;
    ctx.showWindow(Window::frmcoordinates);
    QWidget* w = ctx.window(Window::frmcoordinates);
    click(w, "Command5");
    QVERIFY(ctx.messages().messages.empty());
    QCOMPARE(ctx.hidden, std::vector<Window>{Window::frmcoordinates});
    QCOMPARE(ctx.project().datastatus(1), kConfirmed);
    QVERIFY(!w->isVisible());
  }

  // The scroll value is the number of the first row shown, so value v shows rows v to v + 24. The
  // labels stay in place and are renumbered, while the text fields are named by their row and are
  // shown or hidden: at 26, Label4_1 reads 26 and Text2_50 is visible.
  void slopeRowsPageTwentyFiveAtATime() {
    EditorContext ctx;
    ctx.showWindow(Window::frmcoordinates);
    QWidget* w = ctx.window(Window::frmcoordinates);
    QVERIFY(child<QLineEdit>(w, "Text1_25")->isVisible());
    QVERIFY(!child<QLineEdit>(w, "Text1_26")->isVisible());
    child<QScrollBar>(w, "scrollbar")->setValue(26);
    QCOMPARE(text(w, "Label4_1"), QStringLiteral("26"));
    QCOMPARE(text(w, "Label4_25"), QStringLiteral("50"));
    QVERIFY(child<QLineEdit>(w, "Text2_50")->isVisible());
    QVERIFY(!child<QLineEdit>(w, "Text2_25")->isVisible());
    QCOMPARE(ctx.project().views.frmcoordinates.scrollValue, 26);

    // Up and down move along a column and page when they leave the page.
    child<QScrollBar>(w, "scrollbar")->setValue(1);
    // Row 25 is the last one on the page at value 1, so Down has to scroll by one row, to rows 2
    // to 26, before row 26 can take the focus.
    auto* last = child<QLineEdit>(w, "Text2_25");
    last->setFocus();
    test::keyTo(last, Qt::Key_Down);
    QCOMPARE(ctx.project().views.frmcoordinates.scrollValue, 2);
    QCOMPARE(text(w, "Label4_25"), QStringLiteral("26"));
    QCOMPARE(w->focusWidget(), child<QLineEdit>(w, "Text2_26"));
    // Row 25 is still on the page of rows 2 to 26, so Up moves the focus without scrolling.
    test::keyTo(child<QLineEdit>(w, "Text2_26"), Qt::Key_Up);
    QCOMPARE(ctx.project().views.frmcoordinates.scrollValue, 2);
    QCOMPARE(w->focusWidget(), child<QLineEdit>(w, "Text2_25"));
  }

  void regionTablePagedToSixteenShowsTheLastRegionRed() {
    EditorContext ctx;
    for (int i = 13; i <= 40; ++i) {
      // Rows 13 to 40 get x values from 173 to 200, so the slope goes on to the right of its first
      // 12 points and ends with 40.
      ctx.project().record.setText(field::frmcoordinates::Text1, i, std::to_string(160 + i));
      ctx.project().record.setText(field::frmcoordinates::Text2, i, "10");
    }
    QVERIFY(toolbarRestitution(ctx.project()).done);
    ctx.showWindow(Window::frmcoefficients);
    QWidget* w = ctx.window(Window::frmcoefficients);
    // Reads the colour out of the style sheet's text, so the editor must spell it exactly this
    // way.
    auto isRed = [w](const char* name) { return child<QLabel>(w, name)->styleSheet().contains("rgb(128, 0, 0)"); };
    for (int k = 1; k <= 25; ++k) QVERIFY(!isRed(qPrintable(QStringLiteral("Label4_%1").arg(k))));
    // Label k now shows row 15 + k. Forty points have 39 regions between them, so the last region
    // is at label 24 (15 + 24 = 39), while row 40 still has its fields on the page.
    child<QScrollBar>(w, "scrollbar")->setValue(16);
    QCOMPARE(text(w, "Label4_1"), QStringLiteral("16"));
    QCOMPARE(text(w, "Label4_24"), QStringLiteral("39"));
    QVERIFY(isRed("Label4_24"));
    QVERIFY(!isRed("Label4_23"));
    QVERIFY(child<QLineEdit>(w, "Text5_40")->isVisible());
    QVERIFY(!child<QLineEdit>(w, "Text1_15")->isVisible());
  }

  void coefficientMessagesKeepTheWindowOpen() {
    EditorContext ctx;
    QVERIFY(okSlope(ctx.project()).done);
    ctx.showWindow(Window::frmcoefficients2);
    QWidget* w = ctx.window(Window::frmcoefficients2);
    type(w, "Text2_4", "181");
    click(w, "Command1");
    QCOMPARE(ctx.messages().texts(),
             std::vector<std::string>{"The value of the ledge deviation must lie between -180 and 180"});
    QVERIFY(w->isVisible());
    // 181 was just outside the range; -180 is the limit itself and is accepted, so the lower bound
    // is inclusive.
    type(w, "Text2_4", "-180");
    click(w, "Command1");
    QCOMPARE(ctx.hidden, std::vector<Window>{Window::frmcoefficients2});
    QCOMPARE(ctx.project().datastatus(7), kConfirmed);
  }

  void countButtonEmptiesAndDisablesTheFieldsAfterIt() {
    EditorContext ctx;
    QVERIFY(okSlope(ctx.project()).done);
    ctx.showWindow(Window::frmanalysispoints);
    QWidget* w = ctx.window(Window::frmanalysispoints);
    QVERIFY(child<QLineEdit>(w, "Text1_1")->isEnabled());  // enabled until a count is chosen
    // Row 3 lies beyond the count of 2 chosen next, so this text gives the button something to
    // empty.
    type(w, "Text1_3", "120");
    click(w, "Command3");  // "2"
    QCOMPARE(ctx.project().record.nanalysis, int16{2});
    QVERIFY(child<QLineEdit>(w, "Text1_2")->isEnabled());
    QVERIFY(!child<QLineEdit>(w, "Text1_3")->isEnabled());
    QCOMPARE(child<QLineEdit>(w, "Text1_3")->text(), QString());
    click(w, "Command7");
    QCOMPARE(ctx.project().datastatus(6), kConfirmed);
  }

  void rx150FillsTheCapacityAndPagingShowsNetsSixToTen() {
    EditorContext ctx;
    ctx.showWindow(Window::frmnets);
    QWidget* w = ctx.window(Window::frmnets);
    QVERIFY(child<QRadioButton>(w, "Option1_3")->isChecked());
    // The two options of net 3 exclude each other. Choosing this one writes 1500 into the
    // capacity, and going back to Option1_3 below leaves that number as it is.
    click(w, "option150_3");
    QCOMPARE(child<QLineEdit>(w, "capacity_3")->text(), QStringLiteral("1500"));
    QVERIFY(child<QRadioButton>(w, "option150_3")->isChecked());
    QVERIFY(!child<QRadioButton>(w, "Option1_3")->isChecked());
    click(w, "Option1_3");
    QCOMPARE(child<QLineEdit>(w, "capacity_3")->text(), QStringLiteral("1500"));
    click(w, "Option1_3");  // a second click keeps the option chosen
    QVERIFY(child<QRadioButton>(w, "Option1_3")->isChecked());

    // Nets page five at a time. The netnumber labels are named by place on the page, the capacity
    // fields by net, so at 6 the first label reads 6 and capacity_10 comes into view.
    child<QScrollBar>(w, "scrollbar")->setValue(6);
    QCOMPARE(text(w, "netnumber_1"), QStringLiteral("6"));
    QCOMPARE(text(w, "netnumber_5"), QStringLiteral("10"));
    QVERIFY(!child<QLineEdit>(w, "capacity_3")->isVisible());
    QVERIFY(child<QLineEdit>(w, "capacity_10")->isVisible());
    QVERIFY(child<QWidget>(w, "netcheck_6")->isVisible());

    click(w, "Command1");
    QCOMPARE(ctx.project().datastatus(4), kConfirmed);
  }
};

QTEST_MAIN(EditorTables)
#include "test_editors_tables.moc"
