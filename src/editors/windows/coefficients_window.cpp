// SPDX-License-Identifier: GPL-3.0-or-later
// Coefficient editor window base; see coefficients_window.h.
#include "editors/windows/coefficients_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/verdict.h"
#include "editors/coefficients_editor.h"
#include "model/project.h"

namespace cragwend::gui {

CoefficientsWindow::CoefficientsWindow(AppContext& ctx, Window id, const QString& caption,
                                       std::vector<TableColumn> columns, RegionTableView& view, OkOperation ok,
                                       QWidget* parent)
    : EditorWindow(ctx, id, caption, parent), view_(view) {
  table_ = new RegionTable(project().record, QStringLiteral("Region"), std::move(columns), this);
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
  connect(okButton, &QPushButton::clicked, this, [this, ok] { finish(ok(project())); });
  connect(cancel, &QPushButton::clicked, this, &EditorWindow::cancel);

  auto* note = new QLabel(
      QStringLiteral("Region i is the slope segment from point i to point i + 1.\n"
                     "The number of the last region of the slope is shown in red."),
      this);
  note->setObjectName(QStringLiteral("lblnote"));
  note->setWordWrap(true);

  auto* side = new QVBoxLayout;
  side->addWidget(okButton);
  side->addWidget(cancel);
  side->addWidget(help);
  side->addSpacing(16);
  side->addWidget(note);
  side->addStretch(1);

  auto* body = new QHBoxLayout;
  body->addWidget(table_, 0, Qt::AlignTop);
  body->addSpacing(24);
  body->addLayout(side);
  body->addStretch(1);

  auto* top = new QVBoxLayout(this);
  top->addWidget(heading(QStringLiteral("SLOPE CO-EFFICIENTS")));
  top->addLayout(body, 1);
  refreshView();
}

void CoefficientsWindow::refreshView() {
  table_->showPage(view_.scrollValue, redRegionSlot(project(), view_));
  EditorWindow::refreshView();
}

}  // namespace cragwend::gui
