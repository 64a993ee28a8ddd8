// SPDX-License-Identifier: GPL-3.0-or-later
// Histogram window; see frmhisto1.h.
#include "results/windows/frmhisto1.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/plot_widget.h"
#include "gui/save_picture.h"
#include "model/project.h"
#include "results/windows/background_panel.h"
#include "results/windows/title_label.h"

namespace cragwend::gui {

// Shows the histogram surface held by the project, so the plot widget keeps no histogram of its
// own. The constructor puts title and plot into one panel, which is also what it hands to the
// picture saving, and leaves the Back button outside it. refreshView carries the summary's title
// into the label and the window caption and refreshes the plot, so it has to run after each new
// drawing. It uses the label and the plot, which is why the constructor calls it last.
frmhisto1::frmhisto1(AppContext& ctx, QWidget* parent)
    : ChildWindow(ctx, Window::frmhisto1, QStringLiteral("Vertical Velocities (m/s)"), parent) {
  Project& p = project();
  // The part of the window a saved picture shows: the title and the plot.
  auto* area = new BackgroundPanel(ctx, Window::frmhisto1, this);
  area->setObjectName(QStringLiteral("pictureArea"));
  label1_ = new TitleLabel(area);
  pichisto1_ = new PlotWidget(&p.surfaces.frmhisto1_pichisto1, area);
  pichisto1_->setObjectName(QStringLiteral("pichisto1"));
  pichisto1_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  auto* areaLayout = new QVBoxLayout(area);
  areaLayout->setContentsMargins(0, 0, 0, 0);
  areaLayout->addLayout(label1_->centredRow());
  areaLayout->addWidget(pichisto1_, 1);

  auto* cmdback = new QPushButton(QStringLiteral("&Back"), this);
  cmdback->setObjectName(QStringLiteral("cmdback"));
  cmdback->setMinimumWidth(100);
  connect(cmdback, &QPushButton::clicked, this, [this] { context().hideWindow(Window::frmhisto1); });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdback);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(area, 1);
  layout->addLayout(buttons);

  save_ = addSavePicture(ctx, PictureLayout{area, {pichisto1_}, {label1_}});
  refreshView();
}

void frmhisto1::refreshView() {
  const QString title = QString::fromStdString(project().summary.titles.frmhisto1_Label1);
  // The label gets the title even when it is empty, whereas the window caption then keeps its
  // previous text.
  label1_->setCaption(title);
  // The window's caption names the quantity shown, not the first one.
  if (!title.isEmpty()) setWindowTitle(title);
  pichisto1_->refresh();
}

}  // namespace cragwend::gui
