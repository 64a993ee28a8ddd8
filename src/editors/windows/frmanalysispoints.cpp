// SPDX-License-Identifier: GPL-3.0-or-later
// Analysis points editor window; see frmanalysispoints.h.
#include "editors/windows/frmanalysispoints.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "editors/analysis_points_editor.h"
#include "gui/field_edit.h"
#include "gui/plot_widget.h"
#include "model/project.h"

namespace cragwend::gui {

namespace fa = field::frmanalysispoints;

// Lets the user pick how many analysis points are in use and type the x of each, next to a picture
// with rulers. A count button hands its number to setAnalysisCount and then calls refreshView,
// which enables the edits from flags in the project's view state. OK passes the verdict of
// okAnalysisPoints to finish, and Cancel goes to the base class. The constructor has to fill
// fields_ 1 to 5 before its closing refreshView, which uses those pointers without a test.
frmanalysispoints::frmanalysispoints(AppContext& ctx, QWidget* parent)
    : EditorWindow(ctx, Window::frmanalysispoints, QStringLiteral("Analysis Points"), parent) {
  auto* frame = new QGroupBox(QStringLiteral("Analysis Points"), this);
  auto* grid = new QGridLayout(frame);
  grid->addWidget(new QLabel(QStringLiteral("Number"), frame), 0, 0, Qt::AlignHCenter);
  grid->addWidget(new QLabel(QStringLiteral("x Co-ordinate (m)"), frame), 0, 1, Qt::AlignHCenter);
  for (int n = 0; n <= 5; ++n) {
    // The object name runs one ahead of the caption: button "0" is Command1 and button "5" is
    // Command6, so OK carries on at Command7.
    QPushButton* b = button(QStringLiteral("Command") + QString::number(n + 1), QString::number(n));
    b->setMinimumWidth(0);
    b->setFixedWidth(44);
    if (n == 0) b->setStyleSheet(QStringLiteral("QPushButton { background-color: rgb(224, 224, 224); }"));
    connect(b, &QPushButton::clicked, this, [this, n] {
      setAnalysisCount(project(), n);
      refreshView();
    });
    grid->addWidget(b, n + 1, 0);
    // Zero points has a button but no edit. fields_[0] therefore stays null, and loops over the
    // array must start at 1.
    if (n == 0) continue;
    fields_[static_cast<size_t>(n)] = field(fa::Text1, n, indexedName(QStringLiteral("Text1"), n));
    fields_[static_cast<size_t>(n)]->setMaximumWidth(120);
    grid->addWidget(fields_[static_cast<size_t>(n)], n + 1, 1);
  }
  // The headings take row 0 and button n takes row n + 1, so button "5" is in row 6. The empty row
  // 7 absorbs spare height and keeps the others together.
  grid->setRowStretch(7, 1);

  // The picture between its rulers: the y ruler on the left, the x ruler
  // under it.
  const Surfaces& s = project().surfaces;
  PlotWidget* pic = plot(s.frmanalysispoints_Picture1, QStringLiteral("Picture1"));
  PlotWidget* xruler = plot(s.frmanalysispoints_picxscale, QStringLiteral("picxscale"));
  PlotWidget* yruler = plot(s.frmanalysispoints_picyscale, QStringLiteral("picyscale"));
  pic->setMinimumSize(480, 320);
  xruler->setFixedHeight(kRulerThickness);
  yruler->setFixedWidth(kRulerThickness);
  xruler->followView(pic, Qt::Horizontal);
  yruler->followView(pic, Qt::Vertical);
  auto* plots = new QGridLayout;
  plots->setSpacing(2);
  // The y ruler shares the picture's row and the x ruler its column, which keeps their edges
  // aligned with it; the corner cell (1, 0) stays empty.
  plots->addWidget(yruler, 0, 0);
  plots->addWidget(pic, 0, 1);
  plots->addWidget(xruler, 1, 1);

  QPushButton* ok = button(QStringLiteral("Command7"), QStringLiteral("&OK"));
  QPushButton* cancel = button(QStringLiteral("Command8"), QStringLiteral("&Cancel"));
  QPushButton* help = button(QStringLiteral("Command9"), QStringLiteral("&Help"));
  setOkCancel(ok, cancel);
  connect(help, &QPushButton::clicked, this, [this] { context().showHelp("analysis-points"); });
  connect(ok, &QPushButton::clicked, this, [this] { finish(okAnalysisPoints(project())); });
  connect(cancel, &QPushButton::clicked, this, &EditorWindow::cancel);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(help);

  auto* left = new QVBoxLayout;
  left->addWidget(frame);
  left->addStretch(1);
  left->addLayout(buttons);

  auto* body = new QHBoxLayout;
  body->addLayout(left);
  body->addSpacing(12);
  body->addLayout(plots, 1);

  auto* top = new QVBoxLayout(this);
  top->addWidget(heading(QStringLiteral("ANALYSIS POINTS")));
  top->addLayout(body, 1);
  refreshView();
}

void frmanalysispoints::refreshView() {
  const auto& enabled = project().views.frmanalysispoints.enabled;
  for (size_t i = 1; i <= 5; ++i) fields_[i]->setEnabled(enabled[i]);
  EditorWindow::refreshView();
}

}  // namespace cragwend::gui
