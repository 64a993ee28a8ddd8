// SPDX-License-Identifier: GPL-3.0-or-later
// Import preview dialog; see import_preview_dialog.h.
#include "mainwindow/import_preview_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "editors/profile_import_preview.h"
#include "gui/plot_widget.h"

namespace cragwend::gui {

// Shows what a profile import would write and lets the user accept or refuse it, without touching
// the project. The constructor draws the import into three surfaces that belong to the dialog, one
// for the picture and one for each ruler, and puts a plot widget on each. The caller needs only
// the result of exec() and does the writing itself.
ImportPreviewDialog::ImportPreviewDialog(const ProfileImport& import, const QString& summary, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("dlgimportpreview"));
  setWindowTitle(QStringLiteral("Import profile"));
  xruler_.setScale(0, 0, 1, 1);
  yruler_.setScale(0, 0, 1, 1);
  drawProfileImportPreview(import, picture_, xruler_, yruler_);
  auto* plot = new PlotWidget(&picture_, this);
  plot->setObjectName(QStringLiteral("picimport"));
  plot->setMinimumSize(640, 320);
  auto* x = new PlotWidget(&xruler_, this);
  x->setFixedHeight(26);
  auto* y = new PlotWidget(&yruler_, this);
  y->setFixedWidth(44);
  // The rulers are widgets of their own; following the plot keeps their scales in step with it
  // when its view changes, x along the horizontal and y along the vertical.
  x->followView(plot, Qt::Horizontal);
  y->followView(plot, Qt::Vertical);
  auto* grid = new QGridLayout;
  grid->setSpacing(2);
  grid->addWidget(y, 0, 0);
  grid->addWidget(plot, 0, 1);
  // Column 1, under the plot and not under the y ruler, so the scale lines up with the picture.
  grid->addWidget(x, 1, 1);

  auto* legend = new QLabel(QStringLiteral("<span style='color:#969696'>&#9679; survey points</span> &nbsp; "
                                           "<span style='color:#0000c0'>&#9679; simplified profile</span> &nbsp; "
                                           "<span style='color:#ff0000'>| largest vertical difference</span>"),
                            this);
  auto* text = new QLabel(summary, this);
  text->setObjectName(QStringLiteral("lblsummary"));
  text->setWordWrap(true);
  // Lets the user copy the figures out of the dialog.
  text->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* question = new QLabel(QStringLiteral("Write these points into the slope co-ordinates? They replace every row."), this);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
  ok->setText(QStringLiteral("&Import"));
  ok->setObjectName(QStringLiteral("cmdimport"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdcancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  // The picture alone has a stretch factor, so it takes the height gained when the dialog is
  // enlarged.
  layout->addLayout(grid, 1);
  layout->addWidget(legend);
  layout->addWidget(text);
  layout->addWidget(question);
  layout->addWidget(buttons);
}

}  // namespace cragwend::gui
