// SPDX-License-Identifier: GPL-3.0-or-later
// Rock shape window; see frmrocktypes.h.
#include "editors/windows/frmrocktypes.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "editors/rock_gallery.h"
#include "editors/rock_types_editor.h"
#include "editors/windows/field_option.h"
#include "gui/field_edit.h"
#include "gui/plot_widget.h"
#include "model/project.h"
#include "model/rock_body.h"
#include "model/rock_shapes.h"

namespace cragwend::gui {

namespace fr = field::frmrocktypes;

namespace {
// Ties the options, the dimension fields and the gallery together by one shape number, 1 to 14,
// which also indexes the names and the pictures. A click on an option goes through
// clickRockOption(), which works on the project, and refreshView() then shows the dimension rows
// that the project's view asks for. Shape 14 can hand over to the drawing window, whose OK button
// comes back to this one. The build methods must all have run before the first refreshView(), as
// it reads the form and the fields they store.
constexpr int kGalleryColumns = 5;
constexpr int kPictureSide = 124;
}  // namespace

frmrocktypes::frmrocktypes(AppContext& ctx, QWidget* parent)
    : EditorWindow(ctx, Window::frmrocktypes, QStringLiteral("Rock Shape"), parent) {
  // The rotation field of the start position editor is reset by a change of
  // shape; nothing here shows it, so only this window's fields are watched.
  QPushButton* ok = button(QStringLiteral("Command1"), QStringLiteral("&OK"));
  QPushButton* cancel = button(QStringLiteral("cmdcancel"), QStringLiteral("&Cancel"));
  setOkCancel(ok, cancel);
  QPushButton* reset = button(QStringLiteral("cmdreset"), QStringLiteral("&Reset"));
  connect(ok, &QPushButton::clicked, this, [this] { finish(okRockTypes(project())); });
  connect(cancel, &QPushButton::clicked, this, &EditorWindow::cancel);
  // Reset works on the project at once and leaves the window open. The refresh is needed because
  // the rows shown may differ after it.
  connect(reset, &QPushButton::clicked, this, [this] {
    resetRockTypes(project());
    refreshView();
  });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(reset);

  auto* left = new QVBoxLayout;
  left->addWidget(buildVariables());
  left->addStretch(1);

  auto* body = new QHBoxLayout;
  body->addWidget(buildOptions(), 0, Qt::AlignTop);
  body->addLayout(left);
  body->addWidget(buildGallery(), 1, Qt::AlignTop);

  auto* top = new QVBoxLayout(this);
  top->addWidget(heading(QStringLiteral("ROCK SHAPE")));
  top->addLayout(body, 1);
  top->addLayout(buttons);
  refreshView();
}

QWidget* frmrocktypes::buildOptions() {
  auto* frame = new QGroupBox(QStringLiteral("Rock Shape"), this);
  frame->setObjectName(QStringLiteral("Frame2"));
  auto* v = new QVBoxLayout(frame);
  // n counts from 1 because it is the index of the option in the record as well as of its name, so
  // entry 0 of kShapeNames is not used here.
  for (int n = 1; n <= 14; ++n) {
    auto* o = new FieldOption(project().record, fr::Optionbox, n, QString::fromLatin1(kShapeNames[n]),
                              [this, n] { optionClicked(n); }, frame);
    o->setObjectName(QStringLiteral("Optionbox") + QString::number(n));
    if (n == 14) {
      o->setToolTip(QStringLiteral("Draw the rock's outline with the mouse (double-click to open the drawing)"));
      // A click on an option already chosen returns early in optionClicked(), so without this
      // connection the drawing could not be opened again while shape 14 stays chosen.
      connect(o, &FieldOption::doubleClicked, this, &frmrocktypes::openShapeEditor);
    }
    v->addWidget(o);
  }
  v->addStretch(1);
  return frame;
}

QWidget* frmrocktypes::buildVariables() {
  auto* frame = new QGroupBox(QStringLiteral("Dimensions"), this);
  frame->setObjectName(QStringLiteral("fravariables"));
  auto* form = new QFormLayout(frame);
  form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  FieldEdit* thickness = field(fr::Text1, 1, QStringLiteral("Text1"));
  FieldEdit* density = field(fr::Text5, 1, QStringLiteral("Text5"));
  for (FieldEdit* e : {thickness, density}) e->setMaximumWidth(110);
  form->addRow(QStringLiteral("Thickness (m)"), thickness);
  form->addRow(QStringLiteral("Rock Density (kg/m^3)"), density);
  // The empty first entry lets the letters be read with the same index 1 to 4 as the fields and
  // dimensions_.
  const char* const letters[] = {"", "a", "b", "c", "h"};
  for (int i = 1; i <= 4; ++i) {
    auto* l = new QLabel(QString::fromLatin1(letters[i]), frame);
    l->setObjectName(indexedName(QStringLiteral("label"), i));
    FieldEdit* e = field(fr::text, i, indexedName(QStringLiteral("text"), i));
    e->setMaximumWidth(110);
    // The order of these calls fixes the row numbers that refreshView() relies on: text(i) lands
    // in row i + 1, so text(3) is in row 4. A row added above them would shift all four.
    form->addRow(l, e);
    dimensions_[static_cast<size_t>(i)] = e;
  }
  auto* note = new QLabel(QStringLiteral("Dimensions in metres; the pictures show\nwhat a, b, c and h measure."), frame);
  note->setObjectName(QStringLiteral("lblnote"));
  // The note comes after the dimension rows, in row 6, and so stays visible whichever dimensions
  // are hidden.
  form->addRow(note);
  form_ = form;
  return frame;
}

QWidget* frmrocktypes::buildGallery() {
  auto* gallery = new QGroupBox(QStringLiteral("Shapes"), this);
  gallery->setObjectName(QStringLiteral("Frame1"));
  auto* grid = new QGridLayout(gallery);
  grid->setSpacing(6);
  for (int n = 1; n <= 14; ++n) {
    // The pictures depend on the shape number alone and are drawn once, here, into surfaces held
    // by the window. Slot 0 stays unused.
    drawShapePicture(pictures_[static_cast<size_t>(n)], n);
    auto* frame = new QGroupBox(QString::fromLatin1(kShapeNames[n]), gallery);
    frame->setObjectName(indexedName(QStringLiteral("Frame1"), n));
    auto* v = new QVBoxLayout(frame);
    v->setContentsMargins(4, 4, 4, 4);
    PlotWidget* pic = plot(pictures_[static_cast<size_t>(n)], indexedName(QStringLiteral("Image"), n));
    pic->setFixedSize(kPictureSide, kPictureSide);
    v->addWidget(pic, 0, Qt::AlignCenter);
    // Fills the grid row by row from a count starting at 0: shape 7 gives 6 / 5 = 1 and 6 % 5 = 1,
    // the second row and second column. Shape 14 ends up in the third row, fourth column.
    grid->addWidget(frame, (n - 1) / kGalleryColumns, (n - 1) % kGalleryColumns);
  }
  return gallery;
}

void frmrocktypes::optionClicked(int n) {
  // A click on the option already chosen changes nothing; "User Defined"
  // then opens the drawing on a double-click.
  if (project().record.checked(fr::Optionbox, n)) return;
  // The return value says whether this choice leads to the drawing window. The view is refreshed
  // before the switch, so this window is up to date when it is shown again.
  const bool toEditor = clickRockOption(project(), n);
  refreshView();
  if (toEditor) openShapeEditor();
}

void frmrocktypes::openShapeEditor() {
  // Hiding comes first so that the two windows take turns, as they do on the way back from the
  // drawing.
  context().hideWindow(Window::frmrocktypes);
  context().showWindow(Window::frmrockshape);
}

void frmrocktypes::refreshView() {
  const auto& shown = project().views.frmrocktypes.dimensionShown;
  // The flags and dimensions_ share the index 1 to 4. Hiding a form row takes its label away
  // together with the field, and a hidden field is disabled as well.
  for (size_t i = 1; i <= 4; ++i) {
    // Rows 0 and 1 are the thickness and the density.
    form_->setRowVisible(static_cast<int>(i) + 1, shown[i]);
    dimensions_[i]->setEnabled(shown[i]);
  }
  EditorWindow::refreshView();
}

}  // namespace cragwend::gui
