// SPDX-License-Identifier: GPL-3.0-or-later
// Run-out window; see frmrockposition.h.
//
// One grid keeps the plots aligned: Picture1, pichisto1 and picxscale share
// a column, so the bars stand under the stretch of slope they count and the
// x ruler serves both; picyscale shares Picture1's row.
#include "results/windows/frmrockposition.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "gui/plot_widget.h"
#include "gui/save_picture.h"
#include "model/project.h"
#include "results/windows/background_panel.h"
#include "results/windows/results_layout.h"
#include "results/windows/title_label.h"

namespace cragwend::gui {

frmrockposition::frmrockposition(AppContext& ctx, QWidget* parent)
    : ChildWindow(ctx, Window::frmrockposition, QStringLiteral("Final resting places of rocks"), parent) {
  Surfaces& s = project().surfaces;
  auto* area = new BackgroundPanel(ctx, Window::frmrockposition, this);
  area->setObjectName(QStringLiteral("pictureArea"));
  label1_ = new TitleLabel(area);
  picture1_ = plotWidget(&s.frmrockposition_Picture1, "Picture1", area);
  picyscale_ = yRuler(&s.frmrockposition_picyscale, area);
  pichisto1_ = plotWidget(&s.frmrockposition_pichisto1, "pichisto1", area);
  picxscale_ = xRuler(&s.frmrockposition_picxscale, area);
  picxscale_->followView(picture1_, Qt::Horizontal);
  picyscale_->followView(picture1_, Qt::Vertical);

  auto* grid = new QGridLayout;
  grid->setSpacing(2);
  grid->addWidget(picyscale_, 0, 0);
  grid->addWidget(picture1_, 0, 1);
  grid->addWidget(pichisto1_, 1, 1);
  grid->addWidget(picxscale_, 2, 1);
  // The slope takes three fifths of the height, the histogram two.
  grid->setRowStretch(0, 3);
  grid->setRowStretch(1, 2);

  auto* layout = new QVBoxLayout(area);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(label1_->centredRow());
  layout->addLayout(grid, 1);
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(area);

  save_ = addSavePicture(ctx, PictureLayout{area, {picture1_, picyscale_, pichisto1_, picxscale_}, {label1_}});
  refreshView();
}

void frmrockposition::refreshView() {
  label1_->setCaption(QString::fromStdString(project().summary.titles.frmrockposition_Label1));
  for (PlotWidget* w : {picture1_, picyscale_, pichisto1_, picxscale_}) w->refresh();
}

}  // namespace cragwend::gui
