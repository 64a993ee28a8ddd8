// SPDX-License-Identifier: GPL-3.0-or-later
// Rock shape editor window; see frmrockshape.h.
#include "editors/windows/frmrockshape.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "editors/rock_shape_editor.h"
#include "editors/windows/rock_shape_tool_pictures.h"
#include "gui/picture_button.h"
#include "gui/plot_widget.h"
#include "gui/tooltip_strip.h"
#include "model/project.h"

namespace cragwend::gui {

namespace {

// Wraps one plot surface of the project in a window and turns mouse events, menu items and tool
// buttons into calls of the rock shape editor's functions on that project. The window keeps no
// vertices, zoom or grid state of its own: after a change, refreshView() copies the readouts and
// the grid tick back from project().views. Menu items and tools end in the same five member
// functions, so both routes behave alike. A zoom takes a right press, moves with the right button
// held and a right release, in that order.
constexpr int kToolSide = 28;

// Keeps its one child at the aspect of the drawing area's 100% view
// (20.5 m across, 10.5 m down), centred, so the grid's squares stay square.
class AspectBox : public QWidget {
 public:
  // No layout manages the child: it is only reparented here, and resizeEvent() gives it its
  // geometry. The minimum of 400 by 205 fits the aspect, as 400 / (20.5 / 10.5) is just under 205.
  AspectBox(QWidget* child, double aspect, QWidget* parent) : QWidget(parent), child_(child), aspect_(aspect) {
    child_->setParent(this);
    setMinimumSize(400, 205);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  }

 protected:
  void resizeEvent(QResizeEvent*) override {
    // The full width is tried first, and the height decides only when that would be too tall. At
    // 800 by 300 the height would be 409, so h becomes 300 and w 585, and the child starts 107
    // pixels from the left.
    int w = width(), h = static_cast<int>(w / aspect_);
    if (h > height()) {
      h = height();
      w = static_cast<int>(h * aspect_);
    }
    child_->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
  }

 private:
  QWidget* child_;
  double aspect_;
};

}  // namespace

frmrockshape::frmrockshape(AppContext& ctx, QWidget* parent)
    : EditorWindow(ctx, Window::frmrockshape, QStringLiteral("Customised Rock Shape"), parent) {
  Project& p = project();
  // A drawing area that has never been drawn on shows the empty sheet.
  if (p.surfaces.frmrockshape_picrock.ops().empty()) freshSheet(p);

  // The surface lives in the project and not in the window, so what is drawn on it does not depend
  // on this widget.
  picrock_ = plot(p.surfaces.frmrockshape_picrock, QStringLiteral("picrock"));
  picrock_->setCursor(Qt::CrossCursor);
  connect(picrock_, &PlotWidget::mousePressed, this, &frmrockshape::pressed);
  connect(picrock_, &PlotWidget::mouseMoved, this, &frmrockshape::moved);
  connect(picrock_, &PlotWidget::mouseReleased, this, &frmrockshape::released);
  auto* area = new AspectBox(picrock_, 20.5 / 10.5, this);

  readoutX_ = new QLineEdit(this);
  readoutX_->setObjectName(QStringLiteral("Text1"));
  readoutY_ = new QLineEdit(this);
  readoutY_->setObjectName(QStringLiteral("Text2"));
  for (QLineEdit* e : {readoutX_, readoutY_}) {
    // The readouts are filled by refreshView() from the project's view, so typing into them would
    // have no meaning.
    e->setReadOnly(true);
    e->setFixedWidth(80);
    e->setAlignment(Qt::AlignRight);
  }
  QPushButton* okButton = button(QStringLiteral("Command1"), QStringLiteral("&OK"));
  QPushButton* clear = button(QStringLiteral("Command2"), QStringLiteral("&Clear data"));
  connect(okButton, &QPushButton::clicked, this, &frmrockshape::ok);
  setOkCancel(okButton, nullptr);
  connect(clear, &QPushButton::clicked, this, &frmrockshape::newDrawing);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(new QLabel(QStringLiteral("X (m)"), this));
  bottom->addWidget(readoutX_);
  bottom->addSpacing(12);
  bottom->addWidget(new QLabel(QStringLiteral("Y (m)"), this));
  bottom->addWidget(readoutY_);
  bottom->addSpacing(24);
  bottom->addWidget(new QLabel(QStringLiteral("Left click: add a vertex.  Right drag: zoom."), this));
  bottom->addStretch(1);
  bottom->addWidget(clear);
  bottom->addWidget(okButton);

  strip_ = new TooltipStrip(QStringLiteral("pictooltips"), QStringLiteral("lbltooltips"), QStringLiteral("Tooltips"),
                            QStringLiteral("timtooltips"), this);

  auto* top = new QVBoxLayout(this);
  top->setMenuBar(buildMenus());
  // buildTools() fills tools_, which the loop over the pictures below reads; it has to run before
  // that loop.
  top->addWidget(buildTools());
  top->addWidget(strip_);
  top->addWidget(area, 1);
  top->addLayout(bottom);

  std::array<QWidget*, 5> pictures{};
  for (size_t i = 0; i < 5; ++i) pictures[i] = tools_[i]->normalPicture();
  context().attachToolStrip(strip_, pictures);
  // Comes last because refreshView() uses mnugrid_ and both readouts, which exist only once the
  // menus and the fields are built.
  refreshView();
}

QMenuBar* frmrockshape::buildMenus() {
  auto* bar = new QMenuBar(this);
  // Adds one menu item with its object name and connects it to a member function of this window.
  // The action is returned so that the grid item can be kept and made checkable.
  auto item = [this](QMenu* menu, const char* name, const QString& caption, void (frmrockshape::*slot)()) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  QMenu* rock = bar->addMenu(QStringLiteral("&Rock"));
  rock->setObjectName(QStringLiteral("mnuRock"));
  item(rock, "mnunew", QStringLiteral("&New"), &frmrockshape::newDrawing);
  item(rock, "mnuclose", QStringLiteral("&Close loop"), &frmrockshape::closeTheLoop);
  toolsMenu_ = bar->addMenu(QStringLiteral("&Tools"));
  toolsMenu_->setObjectName(QStringLiteral("mnutools"));
  mnugrid_ = item(toolsMenu_, "mnugrid", QStringLiteral("Show &Grid"), &frmrockshape::toggleTheGrid);
  mnugrid_->setCheckable(true);
  item(toolsMenu_, "mnueditgrid", QStringLiteral("&Edit Grid Spacing"), &frmrockshape::editGridSpacing);
  QMenu* zoom = bar->addMenu(QStringLiteral("&Zoom"));
  zoom->setObjectName(QStringLiteral("mnuzoom"));
  item(zoom, "mnunormal", QStringLiteral("&Normal View (100%)"), &frmrockshape::normalTheView);
  return bar;
}

QWidget* frmrockshape::buildTools() {
  auto* strip = new QWidget(this);
  strip->setObjectName(QStringLiteral("pictoolbar"));
  auto* h = new QHBoxLayout(strip);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(4);
  // Each tool's pressed twin is the next even-numbered picture.
  void (frmrockshape::*const actions[])() = {&frmrockshape::newDrawing, &frmrockshape::toggleTheGrid,
                                             &frmrockshape::editGridSpacing, &frmrockshape::normalTheView,
                                             &frmrockshape::closeTheLoop};
  // The table and the actions above are matched by position: entry i of one belongs to entry i of
  // the other, so a reordering must be made in both.
  const auto& table = rockShapeTools();
  for (size_t i = 0; i < 5; ++i) {
    const QString name = QString::fromLatin1(table[i].name);
    // Drops the five letters of "Image" and adds one to the number left, so a tool named Image3
    // would get Image4 as its pressed picture.
    const QString twin = QStringLiteral("Image") + QString::number(name.mid(5).toInt() + 1);
    auto* b = new PictureButton(name, twin, svgPicture(rockShapeToolPicture(table[i].name)), kToolSide, strip);
    b->setAccessibleName(QString::fromLatin1(table[i].tooltip));
    const int tip = table[i].tooltipIndex;
    connect(b, &PictureButton::hovered, this, [this, tip] { context().hoverTooltip(tip); });
    // The member pointer is copied into the lambda because the array of actions is gone when
    // buildTools() returns. The mouse button that was released is ignored.
    connect(b, &PictureButton::released, this, [this, action = actions[i]](Qt::MouseButton) { (this->*action)(); });
    h->addWidget(b);
    tools_[i] = b;
  }
  h->addStretch(1);
  return strip;
}

void frmrockshape::refreshView() {
  const RockShapeEditorView& v = project().views.frmrockshape;
  // Clicking a checkable item flips its tick before the slot runs; this sets it back to what the
  // project holds, also when the toggle was refused. setChecked() does not emit triggered(), so
  // toggleTheGrid() is not entered again.
  mnugrid_->setChecked(v.gridChecked);
  readoutX_->setText(QString::fromStdString(v.Text1));
  readoutY_->setText(QString::fromStdString(v.Text2));
  EditorWindow::refreshView();
}

void frmrockshape::newDrawing() {
  startNewDrawing(project());
  refreshView();
}

void frmrockshape::closeTheLoop() {
  // The verdict is kept until the view is refreshed, so that the window already shows the outcome
  // when a message appears.
  const Verdict v = closeLoop(project());
  refreshView();
  showVerdict(v);
}

void frmrockshape::toggleTheGrid() {
  const Verdict v = toggleGrid(project());
  refreshView();
  showVerdict(v);
}

void frmrockshape::editGridSpacing() { context().showWindow(Window::frmgrid); }

void frmrockshape::normalTheView() {
  normalView(project());
  refreshView();
}

void frmrockshape::ok() {
  // A refused drawing leaves this window open with its contents; only an accepted one leads on to
  // the rock shape window.
  if (!showVerdict(okRockShapeEditor(project()))) return;
  context().hideWindow(Window::frmrockshape);
  context().showWindow(Window::frmrocktypes);
}

void frmrockshape::pressed(float x, float y, Qt::MouseButton button) {
  // A right press starts the zoom rectangle before pressOnRock() runs. The latter is called for
  // each button and learns from its last argument whether it was the left one. Its messages are
  // held back until the view is refreshed.
  if (button == Qt::RightButton) pressZoomRock(project(), x, y);
  const std::vector<Message> messages = pressOnRock(project(), x, y, button == Qt::LeftButton);
  refreshView();
  for (const Message& m : messages) context().host().message(m);
}

void frmrockshape::moved(float x, float y, Qt::MouseButtons buttons) {
  trackPointer(project(), x, y);
  // The comparison is with the whole set of held buttons, so the zoom rectangle follows the
  // pointer only while the right button alone is down. The readout is updated on each move in any
  // case.
  if (buttons == Qt::RightButton) moveZoomRock(project(), x, y);
  refreshView();
}

void frmrockshape::released(float x, float y, Qt::MouseButton button) {
  if (button == Qt::RightButton) {
    // The release point is the second corner of the zoom, and only here does the view change. A
    // left release goes to leftUpRock() without a refresh, and other buttons do nothing.
    const Verdict v = zoomRockView(project(), x, y);
    refreshView();
    showVerdict(v);
  } else if (button == Qt::LeftButton) {
    leftUpRock(project());
  }
}

void frmrockshape::mousePressEvent(QMouseEvent* e) {
  // A press on the window's own background shows the last zoom rectangle.
  showLastZoomRect(project());
  refreshView();
  EditorWindow::mousePressEvent(e);
}

void frmrockshape::mouseReleaseEvent(QMouseEvent* e) {
  // This is the same menu object as the one in the menu bar, so both show the same items and tick.
  // popup() returns at once, and the base class still gets the event.
  if (e->button() == Qt::RightButton) toolsMenu_->popup(e->globalPosition().toPoint());
  EditorWindow::mouseReleaseEvent(e);
}

}  // namespace cragwend::gui
