// SPDX-License-Identifier: GPL-3.0-or-later
// Run window; see form1.h.
#include "run/windows/form1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "base/number_text.h"
#include "gui/field_edit.h"
#include "gui/plot_widget.h"
#include "gui/save_picture.h"
#include "model/project.h"
#include "results/end_modes.h"
#include "results/run_plot.h"
#include "run/animation_pace.h"
#include "run/run_driver.h"
#include "run/run_messages.h"
#include "run/timestep_check_run.h"

namespace cragwend::gui {

namespace {
// Width of the y ruler and height of the x ruler, in logical pixels.
constexpr int kRulerThickness = 30;
}  // namespace

Form1::Form1(AppContext& ctx, QWidget* parent)
    : ChildWindow(ctx, Window::Form1, QStringLiteral("Cragwend Trajectory Paths"), parent) {
  buildControls();
}

// Creates the controls, lays them out and connects them last, when the members the handlers use
// are all set. Every widget gets a parent, directly or through its layout, so Qt deletes them with
// the window.
void Form1::buildControls() {
  Project& p = project();
  auto* text1 = new FieldEdit(p.record, field::Form1::Text1, 1, this);
  text1->setObjectName(QStringLiteral("Text1"));

  // The plot and its rulers show surfaces that belong to the project. The handlers below change
  // the project first and then refresh these widgets.
  picture1_ = new PlotWidget(&p.surfaces.Form1_Picture1, this);
  picture1_->setObjectName(QStringLiteral("Picture1"));
  picture1_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  picxscale_ = new PlotWidget(&p.surfaces.Form1_picxscale, this);
  picxscale_->setObjectName(QStringLiteral("picxscale"));
  picxscale_->setFixedHeight(kRulerThickness);
  picyscale_ = new PlotWidget(&p.surfaces.Form1_picyscale, this);
  picyscale_->setObjectName(QStringLiteral("picyscale"));
  picyscale_->setFixedWidth(kRulerThickness);
  // The rulers show the plot's view as the wheel and the middle button set it.
  picxscale_->followView(picture1_, Qt::Horizontal);
  picyscale_->followView(picture1_, Qt::Vertical);

  // The plot and its rulers, as one area that "Save picture..." spans.
  auto* plotArea = new QWidget(this);
  plotArea->setObjectName(QStringLiteral("plotArea"));
  auto* plotGrid = new QGridLayout(plotArea);
  plotGrid->setContentsMargins(0, 0, 0, 0);
  plotGrid->setSpacing(2);
  // The y ruler stands left of the plot and the x ruler below it, with cell (1, 0) left empty, so
  // each ruler runs exactly along its edge of the plot.
  plotGrid->addWidget(picyscale_, 0, 0);
  plotGrid->addWidget(picture1_, 0, 1);
  plotGrid->addWidget(picxscale_, 1, 1);

  auto* label15 = new QLabel(QStringLiteral("NIT"), this);
  label15->setObjectName(QStringLiteral("Label15"));
  auto* text24 = new FieldEdit(p.record, field::Form1::Text24, 1, this);
  text24->setObjectName(QStringLiteral("Text24"));
  text24->setMaximumWidth(80);
  label15->setBuddy(text24);
  auto* check1 = new FieldCheck(p.record, field::Form1::Check1, 1, QStringLiteral("Animate rock?"), this);
  check1->setObjectName(QStringLiteral("Check1"));
  auto* command3 = new QPushButton(QStringLiteral("zoom100%"), this);
  command3->setObjectName(QStringLiteral("Command3"));
  command1_ = new QPushButton(QStringLiteral("Drop rock"), this);
  command1_->setObjectName(QStringLiteral("Command1"));
  command1_->setDefault(true);
  nitprogress_ = new QProgressBar(this);
  nitprogress_->setObjectName(QStringLiteral("nitprogress"));
  // A range of 0 to 0 would make Qt show a moving busy bar, so the idle bar gets 0 to 1 at value
  // 0.
  nitprogress_->setRange(0, 1);
  nitprogress_->setValue(0);
  // "3 of 5" once a run has set the maximum; nothing before the first run.
  nitprogress_->setFormat(QStringLiteral("%v of %m"));
  nitprogress_->setTextVisible(false);
  nitprogress_->setMinimumWidth(160);

  speed_ = new QComboBox(this);
  speed_->setObjectName(QStringLiteral("cbospeed"));
  speed_->setAccessibleName(QStringLiteral("Animation speed"));
  speed_->setToolTip(QStringLiteral("How fast an animated run goes, so that it can be watched"));
  // The items are added in the order of the pace choices, because dropRock uses the box's current
  // index directly as an index into kChoices.
  for (int i = 0; i < AnimationPace::kChoiceCount; ++i) speed_->addItem(QString::fromLatin1(paceCaption(i)));
  auto* speedLabel = new QLabel(QStringLiteral("S&peed"), this);
  speedLabel->setBuddy(speed_);

  auto* controls = new QHBoxLayout;
  controls->addWidget(label15);
  controls->addWidget(text24);
  controls->addSpacing(12);
  controls->addWidget(check1);
  controls->addWidget(speedLabel);
  controls->addWidget(speed_);
  controls->addSpacing(12);
  controls->addWidget(command3);
  equalScale_ = new QCheckBox(QStringLiteral("Equal scale"), this);
  equalScale_->setObjectName(QStringLiteral("chkequalscale"));
  equalScale_->setToolTip(QStringLiteral("Show a metre as long across as up"));
  controls->addWidget(equalScale_);
  controls->addWidget(command1_);
  cmdstop_ = new QPushButton(QStringLiteral("Stop"), this);
  cmdstop_->setObjectName(QStringLiteral("cmdstop"));
  // Stop is enabled only while dropRock has a run under way.
  cmdstop_->setEnabled(false);
  cmdstop_->setToolTip(QStringLiteral("End the run after the current rock"));
  context().letThroughDuringRun(cmdstop_);
  controls->addWidget(cmdstop_);
  controls->addSpacing(12);
  controls->addWidget(nitprogress_, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text1);
  layout->addWidget(plotArea, 1);

  // "Save picture..." on the window's right-click menu, but not on the plot
  // itself: there the right button drags the zoom rectangle.
  picture1_->setContextMenuPolicy(Qt::PreventContextMenu);
  savePicture_ = addSavePicture(context(), PictureLayout{plotArea, {picture1_, picxscale_, picyscale_}, {}}, this);
  layout->addLayout(controls);
  lblstatus_ = new QLabel(this);
  lblstatus_->setObjectName(QStringLiteral("lblstatus"));
  lblstatus_->setWordWrap(true);
  lblstatus_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Room for a line even while it is empty, so the plot keeps its size
  // when a run starts and ends.
  lblstatus_->setMinimumHeight(lblstatus_->fontMetrics().lineSpacing());
  layout->addWidget(lblstatus_);
  lstmessages_ = new QTreeWidget(this);
  lstmessages_->setObjectName(QStringLiteral("lstmessages"));
  lstmessages_->setAccessibleName(QStringLiteral("Run messages"));
  lstmessages_->setHeaderLabels({QStringLiteral("Run message"), QStringLiteral("Times"), QStringLiteral("First rocks")});
  lstmessages_->setRootIsDecorated(false);
  lstmessages_->setMaximumHeight(110);
  lstmessages_->setColumnWidth(0, 260);
  // Stays hidden until refreshMessages finds something to list.
  lstmessages_->hide();
  layout->addWidget(lstmessages_);

  connect(command1_, &QPushButton::clicked, this, &Form1::dropRock);
  connect(command3, &QPushButton::clicked, this, &Form1::zoomToSlope);
  // The layout can resize the plot on its own, so its resize events are watched in eventFilter.
  picture1_->installEventFilter(this);
  connect(equalScale_, &QCheckBox::toggled, this, [this] {
    applyEqualScale();
    refreshPlots();
  });
  connect(cmdstop_, &QPushButton::clicked, this, [this] {
    // Disabled at the first click, so one run gets one stop request from this button; the next run
    // enables it again.
    cmdstop_->setEnabled(false);
    context().requestStop();
  });
  connect(picture1_, &PlotWidget::mousePressed, this, [this](float x, float y, Qt::MouseButton b) {
    runPlotMouseDown(project(), buttonCode(b), x, y);
    refreshPlots();
  });
  connect(picture1_, &PlotWidget::mouseMoved, this, [this](float x, float y, Qt::MouseButtons b) {
    // Movement without a button held changes nothing on the plot; it only
    // counts as movement over the window's own background for the tooltip.
    if (b == Qt::NoButton) return;
    runPlotMouseMove(project(), buttonMask(b), x, y);
    refreshPlots();
  });
  connect(picture1_, &PlotWidget::mouseReleased, this, [this](float x, float y, Qt::MouseButton b) {
    runPlotMouseUp(project(), buttonCode(b), x, y);
    // A finished drag may have set a new scale. It is taken up here as the wanted one and fitted
    // to equal scale, not during the drag, when the rectangle is still changing.
    applyEqualScale();
    refreshPlots();
  });
}

// Names the one button that was pressed or released; any other button, such as the middle one,
// gives 0.
int Form1::buttonCode(Qt::MouseButton b) {
  if (b == Qt::LeftButton) return kLeftButton;
  if (b == Qt::RightButton) return kRightButton;
  return 0;
}

// Moves report all buttons held at once, so the codes are combined with a bitwise or, while a
// press or release names a single button.
int Form1::buttonMask(Qt::MouseButtons b) {
  return (b & Qt::LeftButton ? kLeftButton : 0) | (b & Qt::RightButton ? kRightButton : 0);
}

void Form1::refreshPlots() {
  picture1_->refresh();
  picxscale_->refresh();
  picyscale_->refresh();
}

// The scale is settled before the plots are refreshed, so they are painted with the scale that
// stays.
void Form1::refreshView() {
  applyEqualScale();
  refreshPlots();
  refreshMessages();
}

void Form1::refreshMessages() {
  const RunMessageList* list = context().runMessages();
  const bool show = list && !list->empty() && context().showRunMessages();
  if (lstmessages_->isVisible() != show) lstmessages_->setVisible(show);
  // The rows are rebuilt only when the revision has moved on. This happens even while the list is
  // hidden, so its rows are up to date when the option to show it is turned on.
  if (!list || list->revision() == messagesShown_) return;
  messagesShown_ = list->revision();
  lstmessages_->clear();
  // Constructing an item with the tree as its parent appends it and hands it over to the tree,
  // whose clear() above deletes the old ones.
  for (const RunMessageEntry& e : list->entries())
    new QTreeWidgetItem(lstmessages_, {QString::fromStdString(e.text), QString::number(e.count),
                                       QString::fromStdString(firstRocksText(e))});
}

// Exact comparison is meant: the question is whether the scale is still the one last recorded, not
// whether it is close to it.
static bool sameScale(const UserScale& a, const UserScale& b) {
  return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

// Keeps two scales: wanted_, the last one set by a fit or a zoom, and applied_, the one this
// method last left on the plot. The target is worked out from wanted_ each time, so repeated
// resizing does not widen the view step by step, and unticking the box brings the wanted scale
// back.
void Form1::applyEqualScale() {
  PlotSurface& s = project().surfaces.Form1_Picture1;
  const UserScale now = s.scale();
  // A scale this window did not set came from a fit or a zoom.
  if (!sameScale(now, applied_)) wanted_ = now;
  UserScale target = wanted_;
  const double w = picture1_->width(), h = picture1_->height();
  // A plot not yet laid out may have no size; the test avoids dividing by zero and leaves the
  // target at the wanted scale.
  if (equalScale_->isChecked() && w > 1 && h > 1) {
    // The larger ratio wins, so the whole wanted area stays in view and the other direction gains
    // room. With left 0, top 50, width 100 and height -50 on 400 by 400 pixels, k is max(0.25,
    // 0.125) = 0.25. The height becomes -100 and, about the kept centre (50, 25), the top becomes
    // 75.
    const double k = std::max(std::abs(wanted_.width) / w, std::abs(wanted_.height) / h);  // metres per pixel
    const double cx = wanted_.left + wanted_.width / 2.0, cy = wanted_.top + wanted_.height / 2.0;
    // The ratio is built from absolute values, so the signs are put back here; a negative height,
    // with y growing upwards, would otherwise turn the plot over.
    const double nw = std::copysign(k * w, wanted_.width), nh = std::copysign(k * h, wanted_.height);
    target = UserScale{static_cast<float>(cx - nw / 2), static_cast<float>(cy - nh / 2), static_cast<float>(nw),
                       static_cast<float>(nh)};
  }
  // The rulers are redrawn only when the scale really changed. If setScale refuses, the present
  // scale is recorded as applied_, so the next call does not mistake it for a new zoom and
  // overwrite wanted_.
  if (!sameScale(target, now) && s.setScale(target.left, target.top, target.width, target.height)) {
    applied_ = target;
    redrawRulers();
  } else {
    applied_ = now;
  }
}

// Clears what the last run left, drops the rocks with the check if it is asked for, and then puts
// the status line together from the run, its check and its messages.
void Form1::dropRock() {
  CheckedRun run;
  // The line and the messages of the last run go as soon as a new one starts.
  lblstatus_->clear();
  RunMessageList* messages = context().runMessages();
  if (messages) messages->clear();
  // The pace only slows a run that is watched.
  const int choice = speed_->currentIndex();
  const bool animated = project().record.checked(field::Form1::Check1);
  // An index of -1 means no speed is chosen; it must not reach the array and gives pace 0, as does
  // a run that is not animated.
  context().setAnimationPace(animated && choice >= 0 ? AnimationPace::kChoices[choice] : 0);
  refreshMessages();
  context().runGuarded([&] {
    cmdstop_->setEnabled(true);
    // A time-step check after the run is told on the status line while it runs.
    run = dropRockChecked(project(), programRunManner(project()), [this] {
      const Project& p = project();
      lblstatus_->setText(QString::fromStdString(
          "Checking the time step: the same " + std::to_string(p.run.settings.nit) + " rocks again at " +
          generalText(p.run.settings.dt / 2) + " s. Stop ends the check; the run's results stay."));
    });
  });
  // Needed however the run ended, since the Stop button's own handler disables it only when it is
  // clicked.
  cmdstop_->setEnabled(false);
  const Project& p = project();
  std::string status = runStatusText(run.run, p.design.endModes, p.run.settings.nit);
  // The check is empty when the run did not complete or the advanced options do not ask for one,
  // so it is read only after this test.
  if (run.check) status += " " + timestepCheckStatus(p, *run.check);
  if (messages && !messages->empty()) {
    // Must come before the count and refreshMessages below, so that both work from the list with
    // its time outs already sorted out.
    messages->reportLeftProfile(p.results, p.run.slope);
    // While the list is hidden the status line gives the number instead, for example "57 run
    // messages (Options > Show run messages lists them)."
    if (!context().showRunMessages())
      status += (status.empty() ? "" : " ") + runMessageCountText(messages->total()) +
                " (Options > Show run messages lists them).";
  }
  refreshMessages();
  // A stopped run counts too as long as one rock was done; a run that dropped none is not noted as
  // drawn.
  if (run.run.rocksDone > 0) {
    noteRunDrawn(project());
    context().runDropped();
  }
  // Set last, replacing the line shown during a time-step check.
  lblstatus_->setText(QString::fromStdString(status));
  if (run.run.status == RunOutcome::Status::MissingData) context().showWindow(Window::frmmissingdata);
  context().refreshViews();
}

void Form1::zoomToSlope() {
  // Two zooms are undone: the widget's own view, set with the wheel and middle button, and the
  // project's plot scale. applyEqualScale then takes the new scale as the wanted one.
  picture1_->resetView();
  zoom100(project());
  applyEqualScale();
  refreshPlots();
}

// The rulers follow the plot's scale whenever the window is shown or resized.
void Form1::redrawRulers() {
  // The bars are drawn on the project's surfaces first; refreshing the rulers then shows them.
  drawScaleBars(project());
  picxscale_->refresh();
  picyscale_->refresh();
}

void Form1::resizeEvent(QResizeEvent* e) {
  ChildWindow::resizeEvent(e);
  applyEqualScale();
  // Called even when applyEqualScale left the scale alone, because the rulers' length may have
  // changed with the window.
  redrawRulers();
}

// The plot's own size decides the equal scale.
bool Form1::eventFilter(QObject* watched, QEvent* e) {
  // Qt delivers a resize event after the widget has its new size, so width() and height() are
  // already the new ones here. Without equal scale the plot's shape does not matter.
  if (watched == picture1_ && e->type() == QEvent::Resize && equalScale_->isChecked()) {
    applyEqualScale();
    refreshPlots();
  }
  // The event is passed on, not swallowed, so the plot still handles its own resize.
  return ChildWindow::eventFilter(watched, e);
}

void Form1::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  redrawRulers();
  // With the focus on "Drop rock", the space bar starts a run as soon as the window is shown.
  command1_->setFocus();
}

}  // namespace cragwend::gui
