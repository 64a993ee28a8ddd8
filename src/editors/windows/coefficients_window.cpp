// SPDX-License-Identifier: GPL-3.0-or-later
// Coefficient editor window base; see coefficients_window.h.
#include "editors/windows/coefficients_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/verdict.h"
#include "editors/coefficients_editor.h"
#include "editors/table_rows.h"
#include "editors/windows/material_box.h"
#include "editors/windows/table_tools.h"
#include "gui/plot_widget.h"
#include "model/project.h"

namespace cragwend::gui {

// The window keeps a reference to view, not a copy, so the view state must outlive it. The table
// is built first because the material boxes, the tools and the row signals all use it.
CoefficientsWindow::CoefficientsWindow(AppContext& ctx, Window id, const QString& caption,
                                       std::vector<TableColumn> columns, RegionTableView& view, OkOperation ok,
                                       QWidget* parent)
    : EditorWindow(ctx, id, caption, parent), view_(view) {
  table_ = new RegionTable(project().record, QStringLiteral("Region"), std::move(columns), this);
  // Both editors show the regions' materials, which frmcoefficients keeps.
  table_->addWidgetColumn(QStringLiteral("Material"), [this](int row) {
    auto* box = new MaterialBox(project(), row, table_);
    box->setObjectName(QStringLiteral("txtmaterial_") + QString::number(row));
    return box;
  });
  // A material or coefficient text changed in the other editor refreshes this window too. For
  // frmcoefficients itself the id is then watched twice, which still gives one refresh per change.
  watchWindow(Window::frmcoefficients);
  // The new position goes into view_ first, since refreshView reads the page to show from there.
  connect(table_, &RegionTable::pageRequested, this, [this](int v) {
    pageRegionTable(project(), view_, v);
    refreshView();
  });

  QPushButton* okButton = button(QStringLiteral("Command1"), QStringLiteral("&OK"));
  QPushButton* cancel = button(QStringLiteral("Command2"), QStringLiteral("&Cancel"));
  QPushButton* help = button(QStringLiteral("Command3"), QStringLiteral("&Help"));
  setOkCancel(okButton, cancel);
  connect(help, &QPushButton::clicked, this, [this] {
    context().showHelp(windowId() == Window::frmcoefficients ? "restitution" : "rolling-friction");
  });
  // ok is copied into the handler because the constructor's parameter is gone by the time of a
  // click. A refused verdict leaves the window open.
  connect(okButton, &QPushButton::clicked, this, [this, ok] { finish(ok(project())); });
  connect(cancel, &QPushButton::clicked, this, &EditorWindow::cancel);

  auto* note = new QLabel(
      QStringLiteral("Region i is the slope segment from point i to point i + 1.\n"
                     "The number of the last region of the slope is shown in red.\n"
                     "Picking a material fills the region's coefficients in both editors."),
      this);
  note->setObjectName(QStringLiteral("lblnote"));
  note->setWordWrap(true);

  tools_ = new TableTools(ctx, id, table_, this);
  previewWidget_ = new PlotWidget(&preview_, this);
  previewWidget_->setObjectName(QStringLiteral("picregions"));
  previewWidget_->setMinimumSize(240, 260);
  previewWidget_->setOverlay(&highlight_);
  previewWidget_->setToolTip(QStringLiteral("The slope; the region of the chosen row is red"));
  // Choosing a row changes no text in the record, so the listener stays quiet and the highlight is
  // redrawn from here.
  connect(table_, &RegionTable::rowChosen, this, [this] { drawPreview(); });
  // The slope editor's rows are the regions: its changes redraw the preview.
  watchWindow(Window::frmcoordinates);

  auto* side = new QVBoxLayout;
  side->addWidget(okButton);
  side->addWidget(cancel);
  side->addWidget(help);
  side->addSpacing(16);
  side->addWidget(note);
  side->addStretch(1);

  auto* tableColumn = new QVBoxLayout;
  tableColumn->addWidget(table_, 0, Qt::AlignTop);
  tableColumn->addWidget(tools_);
  tableColumn->addStretch(1);
  auto* body = new QHBoxLayout;
  body->addLayout(tableColumn);
  body->addSpacing(24);
  body->addLayout(side);
  body->addSpacing(12);
  body->addWidget(previewWidget_, 1, Qt::AlignTop);

  auto* top = new QVBoxLayout(this);
  top->addWidget(heading(QStringLiteral("SLOPE CO-EFFICIENTS")));
  top->addLayout(body, 1);
  // Comes last because it uses table_ and previewWidget_, which must exist by now.
  refreshView();
}

void CoefficientsWindow::refreshView() {
  table_->showPage(view_.scrollValue, redRegionSlot(project(), view_));
  // For a coefficient window this is one less than the slope's points: 5 points give 4 regions,
  // and no points give 0.
  table_->setRowsInUse(rowsInUse(project(), windowId()));
  // previewWidget_ was not made by plot(), so the base refreshView does not repaint it;
  // drawPreview does.
  drawPreview();
  EditorWindow::refreshView();
}

void CoefficientsWindow::drawPreview() {
  drawRegionsPreview(project(), preview_);
  // A selection goes before the current row: with selectedFirst 3 and current row 8, the stretch
  // from point 3 to point 4 turns red.
  const int row = table_->selectedFirst() > 0 ? table_->selectedFirst() : table_->currentRow();
  // Must follow drawRegionsPreview: the highlight copies the preview's scale and stays empty when
  // the preview has no drawing.
  drawRowHighlight(project(), windowId(), row, preview_, highlight_);
  previewWidget_->refresh();
  previewWidget_->update();
}

}  // namespace cragwend::gui
