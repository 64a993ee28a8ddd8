// SPDX-License-Identifier: GPL-3.0-or-later
// Start position editor window; see frmstartposition.h.
#include "editors/windows/frmstartposition.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/rulers.h"
#include "editors/start_position_editor.h"
#include "gui/field_edit.h"
#include "gui/plot_widget.h"
#include "model/project.h"

namespace cragwend::gui {

namespace fs = field::frmstartposition;

// Builds the fields, rotation row, buttons, picture and rulers, then draws them with
// refreshView(). The window keeps no copy of the rock's data: its handlers pass the project to the
// editor functions and then redraw from it.
frmstartposition::frmstartposition(AppContext& ctx, QWidget* parent)
    : EditorWindow(ctx, Window::frmstartposition, QStringLiteral("Starting position and velocities"), parent) {
  auto* position = new QGroupBox(QStringLiteral("Position and velocities"), this);
  auto* form = new QFormLayout(position);
  form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  const struct {
    FieldId field;
    const char* name;
    const char* label;
  } rows[] = {{fs::Text5, "Text5", "xinitial"},
              {fs::Text6, "Text6", "yinitial"},
              {fs::Text7, "Text7", "Horizontal Velocity m/s"},
              {fs::Text8, "Text8", "Vertical Velocities m/s"},
              {fs::Text10, "Text10", "Angular Velocity rad/s"}};
  // The form shows the rows in the order of the table above, so a new entry there is enough to add
  // a field to the form.
  for (const auto& r : rows) {
    FieldEdit* e = field(r.field, 1, QString::fromLatin1(r.name));
    e->setMaximumWidth(120);
    form->addRow(QString::fromLatin1(r.label), e);
  }

  // The rotation row: -5, -1, the angle, +1, +5.
  auto* rotation = new QGroupBox(QStringLiteral("Clockwise rotation"), this);
  auto* rot = new QHBoxLayout(rotation);
  // The control names do not follow the order on screen: from left to right they are Command1,
  // Command3, Command2 and Command5. Both minus buttons show the same "-", and both plus buttons
  // "+", so the width and the tooltip tell the 5 degree steps from the 1 degree ones.
  QPushButton* minus5 = button(QStringLiteral("Command1"), QStringLiteral("-"));
  QPushButton* minus1 = button(QStringLiteral("Command3"), QStringLiteral("-"));
  QPushButton* plus1 = button(QStringLiteral("Command2"), QStringLiteral("+"));
  QPushButton* plus5 = button(QStringLiteral("Command5"), QStringLiteral("+"));
  plus5->setStyleSheet(QStringLiteral("QPushButton { background-color: rgb(224, 224, 224); }"));
  FieldEdit* angle = field(fs::Text1, 1, QStringLiteral("Text1"));
  // The angle cannot be typed here; the four buttons change it through rotate().
  angle->setReadOnly(true);
  angle->setAlignment(Qt::AlignCenter);
  angle->setMaximumWidth(60);
  const struct {
    QPushButton* b;
    int step;
    const char* tip;
  } turns[] = {{minus5, -5, "-5 degrees"}, {minus1, -1, "-1 degree"}, {plus1, +1, "+1 degree"}, {plus5, +5, "+5 degrees"}};
  for (const auto& t : turns) {
    t.b->setMinimumWidth(0);
    t.b->setFixedWidth(t.step == 5 || t.step == -5 ? 40 : 32);
    t.b->setToolTip(QString::fromLatin1(t.tip));
    // The step is captured by value because the turns table is local to the constructor and is
    // gone by the time a button is clicked.
    connect(t.b, &QPushButton::clicked, this, [this, step = t.step] { rotate(step); });
  }
  rot->addWidget(minus5);
  rot->addWidget(minus1);
  rot->addWidget(angle);
  rot->addWidget(plus1);
  rot->addWidget(plus5);
  rot->addWidget(new QLabel(QStringLiteral("degrees"), rotation));
  rot->addStretch(1);

  auto* hint = new QLabel(QStringLiteral("Left button: place the rock (drag to move it).\n"
                                         "Right button: drag a rectangle to zoom."),
                          this);
  hint->setObjectName(QStringLiteral("lblhint"));

  QPushButton* zoom = button(QStringLiteral("Command6"), QStringLiteral("zoom 100%"));
  QPushButton* ok = button(QStringLiteral("Command4"), QStringLiteral("&OK"));
  QPushButton* cancel = button(QStringLiteral("Command7"), QStringLiteral("&Cancel"));
  QPushButton* help = button(QStringLiteral("Command8"), QStringLiteral("&Help"));
  setOkCancel(ok, cancel);
  connect(help, &QPushButton::clicked, this, [this] { context().showHelp("start-position"); });
  // The zoom changes the picture's scale in the project, so refreshView() must follow to bring the
  // rulers into line with it.
  connect(zoom, &QPushButton::clicked, this, [this] {
    zoomStart100(project());
    refreshView();
  });
  // okStartPosition() runs first, and its result is what finish() acts on.
  connect(ok, &QPushButton::clicked, this, [this] { finish(okStartPosition(project())); });
  connect(cancel, &QPushButton::clicked, this, &EditorWindow::cancel);

  // The picture draws a surface owned by the project, while the rulers below draw surfaces owned
  // by this window. picture_ has no initial value, so it must be set here before the connections
  // and followView() use it.
  picture_ = plot(project().surfaces.frmstartposition_Picture1, QStringLiteral("Picture1"));
  picture_->setMinimumSize(480, 320);
  picture_->setCursor(Qt::CrossCursor);
  connect(picture_, &PlotWidget::mousePressed, this, &frmstartposition::pressed);
  connect(picture_, &PlotWidget::mouseMoved, this, &frmstartposition::moved);
  connect(picture_, &PlotWidget::mouseReleased, this, &frmstartposition::released);

  // The picture between its rulers, as the run window has them: the y ruler
  // on the left, the x ruler under it.
  xruler_.setScale(0, 0, 1, 1);
  // Both rulers start on a 0 to 1 scale, until refreshView() at the end of the constructor draws
  // them from the picture's.
  yruler_.setScale(0, 0, 1, 1);
  PlotWidget* xr = plot(xruler_, QStringLiteral("picxscale"));
  xr->setFixedHeight(kRulerThickness);
  PlotWidget* yr = plot(yruler_, QStringLiteral("picyscale"));
  yr->setFixedWidth(kRulerThickness);
  // Each ruler follows the picture along its own axis only; its thickness across that axis stays
  // fixed.
  xr->followView(picture_, Qt::Horizontal);
  yr->followView(picture_, Qt::Vertical);
  // The rulers share the picture's row and column, so they grow with it and their marks stay
  // beside the points they measure. The corner cell (1, 0) stays empty.
  auto* plots = new QGridLayout;
  plots->setSpacing(2);
  plots->addWidget(yr, 0, 0);
  plots->addWidget(picture_, 0, 1);
  plots->addWidget(xr, 1, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(help);

  auto* left = new QVBoxLayout;
  left->addWidget(position);
  left->addWidget(rotation);
  left->addWidget(zoom, 0, Qt::AlignLeft);
  left->addWidget(hint);
  left->addStretch(1);
  left->addLayout(buttons);

  auto* body = new QHBoxLayout;
  body->addLayout(left);
  body->addSpacing(12);
  // The stretch gives spare width to the picture, not to the column of fields.
  body->addLayout(plots, 1);

  auto* top = new QVBoxLayout(this);
  top->addWidget(heading(QStringLiteral("INITIAL ROCK POSITION")));
  top->addLayout(body, 1);
  // This comes last because it needs the picture and both rulers. Called from a constructor, it
  // runs this class's version even if a derived class overrides it.
  refreshView();
}

// The rulers follow the picture's scale: set by the toolbar, a zoom drag or
// "zoom 100%".
void frmstartposition::refreshView() {
  drawRulers(project().surfaces.frmstartposition_Picture1, xruler_, yruler_, 10);
  EditorWindow::refreshView();
}

// A press starts what moved() continues and released() ends: placing the rock with the left
// button, a zoom rectangle with the right.
void frmstartposition::pressed(float x, float y, Qt::MouseButton button) {
  if (button == Qt::LeftButton) placeRock(project(), x, y);
  else if (button == Qt::RightButton) startZoomStart(project(), x, y);
  refreshView();
}

// The buttons are compared as a whole set, so holding left and right together matches neither
// case. That, and moving with no button held, returns before the redraw.
void frmstartposition::moved(float x, float y, Qt::MouseButtons buttons) {
  if (buttons == Qt::LeftButton) dragRock(project(), x, y);
  else if (buttons == Qt::RightButton) moveZoomStart(project(), x, y);
  else return;
  refreshView();
}

// Here the button is the one just let go. Ending a placement needs no position, but the zoom
// rectangle takes its last corner from x and y.
void frmstartposition::released(float x, float y, Qt::MouseButton button) {
  if (button == Qt::LeftButton) releasePlacement(project());
  else if (button == Qt::RightButton) endZoomStart(project(), x, y);
  refreshView();
}

// The step is signed, in degrees clockwise: the four buttons pass -5, -1, +1 or +5.
void frmstartposition::rotate(int stepDegrees) {
  rotateRock(project(), stepDegrees);
  refreshView();
}

}  // namespace cragwend::gui
