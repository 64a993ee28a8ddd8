// SPDX-License-Identifier: GPL-3.0-or-later
// Grid dialog; see frmgrid.h.
#include "editors/windows/frmgrid.h"

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "editors/rock_shape_editor.h"
#include "gui/field_edit.h"
#include "model/project.h"

namespace cragwend::gui {

namespace fg = field::frmgrid;

// Offers the x and y spacing of the grid in two edits bound to the project's record. Apply runs
// applyGrid on the project, refreshes the views and then reports the verdict, with no call here
// that closes the dialog. Reset writes "1" into both fields and leaves applying them to Apply.
// Cancel calls closeWindow and puts no texts back itself.
frmgrid::frmgrid(AppContext& ctx, QWidget* parent)
    : EditorWindow(ctx, Window::frmgrid, QStringLiteral("Grid"), parent) {
  // Makes this a window of its own although it has a parent; a plain child widget would be drawn
  // inside the parent.
  setWindowFlag(Qt::Window, true);
  // Silver (192, 192, 192) background.
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(192, 192, 192));
  setPalette(pal);

  FieldEdit* x = field(fg::txtxspace, 1, QStringLiteral("txtxspace"));
  FieldEdit* y = field(fg::txtyspace, 1, QStringLiteral("txtyspace"));
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("X Spacing (m)"), x);
  form->addRow(QStringLiteral("Y Spacing (m)"), y);

  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("Picture1"));
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Sunken);
  panel->setAutoFillBackground(true);
  // Child widgets inherit the silver window colour set above, so the panel gets its own palette
  // with white in that role.
  QPalette white = panel->palette();
  white.setColor(QPalette::Window, Qt::white);
  panel->setPalette(white);
  auto* inside = new QVBoxLayout(panel);
  inside->addLayout(form);

  QPushButton* apply = button(QStringLiteral("cmdapply"), QStringLiteral("&Apply"));
  QPushButton* defaults = button(QStringLiteral("cmddefault"), QStringLiteral("&Reset to defaults"));
  QPushButton* cancel = button(QStringLiteral("cmdcancel"), QStringLiteral("&Cancel"));
  setOkCancel(apply, cancel);
  QPushButton* help = button(QStringLiteral("cmdhelp"), QStringLiteral("&Help"));
  connect(help, &QPushButton::clicked, this, [this] { context().showHelp("rock-shape"); });
  connect(apply, &QPushButton::clicked, this, [this] {
    const Verdict v = applyGrid(project());
    // Comes before showVerdict, so the views are already current when a message appears.
    context().refreshViews();  // the editor's drawing area changed
    showVerdict(v);
  });
  connect(defaults, &QPushButton::clicked, this, [this] {
    project().record.setText(fg::txtxspace, "1");
    project().record.setText(fg::txtyspace, "1");
  });
  connect(cancel, &QPushButton::clicked, this, [this] { closeWindow(); });

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(apply);
  buttons->addWidget(defaults);
  buttons->addWidget(cancel);
  buttons->addWidget(help);
  buttons->addStretch(1);

  auto* top = new QHBoxLayout(this);
  top->addWidget(panel, 1);
  top->addLayout(buttons);
  // Set last because the size hint depends on the finished layout. expandedTo takes the larger
  // value in each direction: a hint of 300 x 180 gives 380 x 180.
  setFixedSize(sizeHint().expandedTo(QSize(380, 150)));
}

}  // namespace cragwend::gui
