// SPDX-License-Identifier: GPL-3.0-or-later
// Slope co-ordinates editor window; see frmcoordinates.h.
#include "editors/windows/frmcoordinates.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

#include "base/rulers.h"
#include "editors/slope_drag.h"
#include "editors/slope_editor.h"
#include "editors/table_rows.h"
#include "editors/windows/region_table.h"
#include "editors/windows/table_tools.h"
#include "gui/plot_widget.h"
#include "model/project.h"

namespace cragwend::gui {

namespace fc = field::frmcoordinates;

// Edits the slope's points in a paged table beside a preview in which a point can be dragged. Both
// work on the same project: paging and dragging change it through the slope editor's functions,
// and refreshView brings the page, extent labels, rulers and import note up to date from it. The
// highlight is a separate surface laid over the preview, redrawn when a row is chosen. refreshView
// uses the table, labels and preview widget, so the constructor calls it last.
frmcoordinates::frmcoordinates(AppContext& ctx, QWidget* parent)
    : EditorWindow(ctx, Window::frmcoordinates, QStringLiteral("Slope Co-ordinates"), parent) {
  table_ = new RegionTable(project().record, QStringLiteral("Point"),
                           {{fc::Text1, QStringLiteral("X Co-ordinate (m)"), QStringLiteral("Text1")},
                            {fc::Text2, QStringLiteral("Y Co-ordinate (m)"), QStringLiteral("Text2")}},
                           this);
  connect(table_, &RegionTable::pageRequested, this, [this](int v) {
    pageSlopeRows(project(), v);
    refreshView();
  });

  // The preview, with the largest y above its top left corner, the
  // smallest x and y under its bottom left and the largest x under its
  // bottom right, as axis annotations.
  auto* preview = new QFrame(this);
  preview->setFrameShape(QFrame::StyledPanel);
  auto* pv = new QGridLayout(preview);
  lblymax_ = new QLabel(preview);
  lblymax_->setObjectName(QStringLiteral("lblymax"));
  lblorigin_ = new QLabel(preview);
  lblorigin_->setObjectName(QStringLiteral("lblorigin"));
  lblxmax_ = new QLabel(preview);
  lblxmax_->setObjectName(QStringLiteral("lblxmax"));
  lblxmax_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  PlotWidget* pic = plot(project().surfaces.frmcoordinates_Picture1, QStringLiteral("Picture1"));
  pic_ = pic;
  // The widget is given the address of a member, so drawHighlight can redraw that surface in place
  // and then just ask for a repaint.
  pic->setOverlay(&highlight_);
  pic->setToolTip(QStringLiteral("Drag a point to move it"));
  // A point dragged with the left button: its row follows, and the whole
  // drag is one step of Edit > Undo.
  connect(pic, &PlotWidget::mousePressed, this, [this](float x, float y, Qt::MouseButton b) {
    if (b != Qt::LeftButton) return;
    // Turns a catch distance of 8 pixels into the preview's units. Subtracting two converted
    // points cancels the origin and leaves the scale: at 10 pixels per metre the reach is 0.8 m.
    // An axis may run against the pixel direction, hence the absolute values below.
    const QPointF reach = pic_->toUser(QPointF(8, 8)) - pic_->toUser(QPointF(0, 0));
    dragged_ = slopePointNear(project(), x, y, static_cast<float>(std::abs(reach.x())),
                              static_cast<float>(std::abs(reach.y())));
    // History is held just when a point was caught, so a click on empty ground needs no matching
    // release. Zero in dragged_ means that no drag is running.
    if (dragged_ > 0) context().holdHistory(true);
  });
  connect(pic, &PlotWidget::mouseMoved, this, [this](float x, float y, Qt::MouseButtons b) {
    if (dragged_ > 0 && (b & Qt::LeftButton)) moveSlopePoint(project(), dragged_, x, y);
  });
  // Letting go of another button does not end the drag. The last move is made before the hold is
  // lifted, so it belongs to the same undo step as the moves before it.
  connect(pic, &PlotWidget::mouseReleased, this, [this](float x, float y, Qt::MouseButton b) {
    if (dragged_ == 0 || b != Qt::LeftButton) return;
    moveSlopePoint(project(), dragged_, x, y);
    dragged_ = 0;
    context().holdHistory(false);
  });
  pic->setMinimumSize(360, 240);
  xruler_.setScale(0, 0, 1, 1);
  yruler_.setScale(0, 0, 1, 1);
  PlotWidget* xr = plot(xruler_, QStringLiteral("picxscale"));
  xr->setFixedHeight(26);
  PlotWidget* yr = plot(yruler_, QStringLiteral("picyscale"));
  yr->setFixedWidth(30);
  xr->followView(pic, Qt::Horizontal);
  yr->followView(pic, Qt::Vertical);
  pv->setHorizontalSpacing(2);
  pv->addWidget(new QLabel(QStringLiteral("Profile preview"), preview), 0, 1, 1, 2, Qt::AlignHCenter);
  pv->addWidget(lblymax_, 1, 1, Qt::AlignLeft);
  pv->addWidget(yr, 2, 0);
  pv->addWidget(pic, 2, 1, 1, 2);
  pv->addWidget(xr, 3, 1, 1, 2);
  pv->addWidget(lblorigin_, 4, 1, Qt::AlignLeft);
  pv->addWidget(lblxmax_, 4, 2, Qt::AlignRight);
  pv->setRowStretch(2, 1);

  QPushButton* ok = button(QStringLiteral("Command5"), QStringLiteral("&OK"));
  QPushButton* clearY = button(QStringLiteral("Command4"), QStringLiteral("Clear y data"));
  QPushButton* clearX = button(QStringLiteral("Command3"), QStringLiteral("Clear x data"));
  QPushButton* cancel = button(QStringLiteral("Command2"), QStringLiteral("&Cancel"));
  setOkCancel(ok, cancel);
  connect(ok, &QPushButton::clicked, this, [this] { finish(okSlope(project())); });
  connect(clearX, &QPushButton::clicked, this, [this] { clearSlopeX(project()); });
  connect(clearY, &QPushButton::clicked, this, [this] { clearSlopeY(project()); });
  connect(cancel, &QPushButton::clicked, this, &EditorWindow::cancel);

  // Needs table_, so it is created after the table.
  tools_ = new TableTools(ctx, Window::frmcoordinates, table_, this);
  connect(table_, &RegionTable::rowChosen, this, [this] { drawHighlight(); });
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(clearX);
  buttons->addWidget(clearY);
  buttons->addSpacing(12);
  buttons->addWidget(tools_);
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);

  // The rows and the preview scroll when the window is too low for 25
  // rows (a 1280 x 720 screen); the buttons under them stay in view.
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("bodyscroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  // Lets the body widget fill the visible area, so the preview, which has the stretch, takes the
  // spare width. Without it the body would stay at its own size hint.
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* bodyWidget = new QWidget(scroll);
  auto* body = new QHBoxLayout(bodyWidget);
  body->setContentsMargins(0, 0, 0, 0);
  // The table and the preview were created as children of the window. They move into the body
  // widget so that the scroll area carries them, while the buttons stay outside it.
  table_->setParent(bodyWidget);
  preview->setParent(bodyWidget);
  body->addWidget(table_, 0, Qt::AlignTop);
  body->addSpacing(12);
  body->addWidget(preview, 1);
  scroll->setWidget(bodyWidget);

  importNote_ = new QLabel(this);
  importNote_->setObjectName(QStringLiteral("lblimportnote"));
  importNote_->setWordWrap(true);

  auto* top = new QVBoxLayout(this);
  top->addWidget(heading(QStringLiteral("SLOPE CO-ORDINATES")));
  top->addWidget(scroll, 1);
  top->addWidget(importNote_);
  top->addLayout(buttons);
  refreshView();
}

void frmcoordinates::refreshView() {
  const SlopeEditorView& v = project().views.frmcoordinates;
  // The page comes first because drawHighlight, further down, asks the table for its selected or
  // current row.
  table_->showPage(v.scrollValue, 0);
  lblymax_->setText(QString::fromStdString(v.shownYmax));
  lblorigin_->setText(QString::fromStdString(v.shownOrigin));
  lblxmax_->setText(QString::fromStdString(v.shownXmax));
  importNote_->setText(QString::fromStdString(v.importNote));
  // A hidden label takes no room in the layout, so a slope without a note leaves no gap above the
  // buttons.
  importNote_->setVisible(!v.importNote.empty());
  drawRulers(project().surfaces.frmcoordinates_Picture1, xruler_, yruler_, 10);
  table_->setRowsInUse(rowsInUse(project(), Window::frmcoordinates));
  drawHighlight();
  EditorWindow::refreshView();
}

void frmcoordinates::drawHighlight() {
  // A selection wins over the cursor: with rows 7 to 9 selected and the cursor in row 9, row 7 is
  // highlighted. Without a selection selectedFirst() is not positive and the cursor's row is used.
  const int row = table_->selectedFirst() > 0 ? table_->selectedFirst() : table_->currentRow();
  drawRowHighlight(project(), Window::frmcoordinates, row, project().surfaces.frmcoordinates_Picture1, highlight_);
  // The highlight surface was changed outside the widget, so the repaint is requested explicitly.
  pic_->update();
}

}  // namespace cragwend::gui
