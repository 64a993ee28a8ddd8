// SPDX-License-Identifier: GPL-3.0-or-later
// Zone windows; see zone_windows.h.
#include "results/windows/zone_windows.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "gui/plot_widget.h"
#include "gui/save_picture.h"
#include "model/project.h"
#include "results/windows/background_panel.h"
#include "results/windows/results_layout.h"
#include "results/zones.h"

namespace cragwend::gui {

namespace {

// The legend under a zone plot: a swatch of the circles' colour and what
// they are, then the slope.
QColor qcolour(Rgb c) { return QColor(c.r, c.g, c.b); }

// Builds the row from swatch and text pairs, each made by the item lambda. The circle entry takes
// its colour from zoneColour, which the drawing also uses, so legend and plot cannot differ. An id
// that is neither radius window gets the slope entry alone.
QWidget* legend(Window id, QWidget* parent) {
  auto* row = new QWidget(parent);
  row->setObjectName(QStringLiteral("legend"));
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(4, 2, 4, 2);
  const auto item = [&](QColor c, const QString& text) {
    auto* swatch = new QLabel(row);
    swatch->setFixedSize(14, 14);
    swatch->setStyleSheet(QStringLiteral("background: %1; border: 1px solid black;").arg(c.name()));
    auto* label = new QLabel(text, row);
    label->setObjectName(QStringLiteral("legendtext"));
    // The swatch is a label with no text, so assistive tools need the name to tell what it stands
    // for.
    swatch->setAccessibleName(text);
    layout->addWidget(swatch);
    layout->addWidget(label);
    layout->addSpacing(16);
  };
  if (id == Window::frmmaxradius)
    item(qcolour(zoneColour(ZoneVariant::Maximum)), QStringLiteral("Circles of the rock's largest radius at every step of every path"));
  else if (id == Window::frmminradius)
    item(qcolour(zoneColour(ZoneVariant::Minimum)), QStringLiteral("Circles of the rock's smallest radius at every step of every path"));
  item(Qt::black, QStringLiteral("Slope"));
  // Takes up the spare width, keeping the entries together at the left.
  layout->addStretch(1);
  return row;
}

}  // namespace

// Lays out a plot with its rulers over surfaces that belong to the caller. Only pointers are
// passed in, so the surfaces must outlive the window.
ZoneWindow::ZoneWindow(AppContext& ctx, Window id, const QString& caption, Surfaces s, QWidget* parent)
    : ChildWindow(ctx, id, caption, parent) {
  auto* area = new BackgroundPanel(ctx, id, this);
  area->setObjectName(QStringLiteral("pictureArea"));
  picture1_ = plotWidget(s.plot, "Picture1", area);
  picxscale_ = xRuler(s.xruler, area);
  picyscale_ = yRuler(s.yruler, area);
  // Each ruler follows the plot along its own axis only, so its ticks stay beside the part of the
  // plot in view.
  picxscale_->followView(picture1_, Qt::Horizontal);
  picyscale_->followView(picture1_, Qt::Vertical);
  auto* grid = new QGridLayout(area);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(2);
  // The x ruler shares the plot's column and the y ruler its row, which keeps their ends lined up
  // with the plot.
  grid->addWidget(picyscale_, 0, 0);
  grid->addWidget(picture1_, 0, 1);
  grid->addWidget(picxscale_, 1, 1);
  if (id != Window::frmminandmax) grid->addWidget(legend(id, area), 2, 1);
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(area);
  // The last list is empty because these windows have no title label, unlike the run-out window.
  save_ = addSavePicture(ctx, PictureLayout{area, {picture1_, picxscale_, picyscale_}, {}});
  // Called from a base constructor, this runs ZoneWindow's own version, even if a derived class
  // were to override it.
  refreshView();
}

// Refreshes the widgets from what the surfaces already hold; drawZoneOfInfluence must have filled
// them first for a new zone to appear.
void ZoneWindow::refreshView() {
  for (PlotWidget* w : {picture1_, picxscale_, picyscale_}) w->refresh();
}

// The braces follow the member order of Surfaces: plot, x ruler, y ruler. All three have the same
// type, so a swap would still compile. These are the surfaces drawZoneOfInfluence fills for
// ZoneVariant::Maximum.
frmmaxradius::frmmaxradius(AppContext& ctx, QWidget* parent)
    : ZoneWindow(ctx, Window::frmmaxradius, QStringLiteral("The maximum danger area"),
                 {&ctx.project().surfaces.frmmaxradius_Picture1, &ctx.project().surfaces.frmmaxradius_picxscale,
                  &ctx.project().surfaces.frmmaxradius_picyscale},
                 parent) {}

// Bound to the surfaces that drawZoneOfInfluence fills for any variant other than Maximum.
frmminradius::frmminradius(AppContext& ctx, QWidget* parent)
    : ZoneWindow(ctx, Window::frmminradius, QStringLiteral("The Minimum Danger Area"),
                 {&ctx.project().surfaces.frmminradius_Picture1, &ctx.project().surfaces.frmminradius_picxscale,
                  &ctx.project().surfaces.frmminradius_picyscale},
                 parent) {}

// drawZoneOfInfluence does not touch these surfaces, and the base constructor leaves out the
// legend for this id.
frmminandmax::frmminandmax(AppContext& ctx, QWidget* parent)
    : ZoneWindow(ctx, Window::frmminandmax, QStringLiteral("Minimum and maximum paths"),
                 {&ctx.project().surfaces.frmminandmax_Picture1, &ctx.project().surfaces.frmminandmax_picxscale,
                  &ctx.project().surfaces.frmminandmax_picyscale},
                 parent) {}

}  // namespace cragwend::gui
