// SPDX-License-Identifier: GPL-3.0-or-later
// Advanced options window; see frmadvanced.h.
#include "editors/windows/frmadvanced.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "base/verdict.h"
#include "gui/field_edit.h"
#include "model/project.h"

namespace cragwend::gui {

namespace {

namespace fa = field::frmadvanced;

// Shows a form whose edits work directly on the project's record, so typed values are in the data
// before OK is pressed. For that reason Cancel needs a snapshot: showEvent takes one into shown_,
// and cancel and closeEvent write it back. ok checks the texts, takes a fresh snapshot and hides
// the window, while a refused check leaves it open with the offending edit focused. The
// constructor lays out the cut-off velocities from a table, using one running row counter for the
// whole grid.
struct Row {
  const char* label;
  FieldId field;
  const char* name;
};

struct Group {
  const char* title;
  Row rows[3];
};

// The order here is the order on screen. Text9 is already the Time Increment edit, so the last
// sliding row is bound to Text10. The constructor's loop visits all three rows of a group, so each
// group must fill them.
constexpr Group kCutOffs[] = {
    {"Minimum cut off velocities for Bouncing",
     {{"Normal Velocity (m/s)", fa::Text1, "Text1"},
      {"Tangential Velocity (m/s)", fa::Text2, "Text2"},
      {"Angular Velocity (rad/s)", fa::Text3, "Text3"}}},
    {"Minimum cut off velocities for Rolling",
     {{"Normal Velocity (m/s)", fa::Text4, "Text4"},
      {"Tangential Velocity (m/s)", fa::Text5, "Text5"},
      {"Angular velocity (rad/s)", fa::Text6, "Text6"}}},
    {"Minimum cut off velocities for Sliding",
     {{"Normal Velocity (m/s)", fa::Text7, "Text7"},
      {"Tangential Velocity (m/s)", fa::Text8, "Text8"},
      {"Angular velocity (rad/s)", fa::Text10, "Text10"}}},
};

QFrame* rule(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

}  // namespace

frmadvanced::frmadvanced(AppContext& ctx, QWidget* parent)
    : ChildWindow(ctx, Window::frmadvanced, QStringLiteral("Advanced Options"), parent) {
  ProjectRecord& rec = project().record;
  auto* grid = new QGridLayout;
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  int row = 0;
  // Puts the label at col and its edit at col + 1, and leaves the row counter to the caller, which
  // lets two pairs share one row.
  auto field = [&](const char* label, FieldId f, const char* name, int r, int col) {
    auto* l = new QLabel(QString::fromLatin1(label), this);
    auto* e = new FieldEdit(rec, f, 1, this);
    e->setObjectName(QString::fromLatin1(name));
    e->setMinimumWidth(70);
    l->setBuddy(e);
    grid->addWidget(l, r, col);
    grid->addWidget(e, r, col + 1);
  };
  field("Time Increment", fa::Text9, "Text9", row++, 0);
  field("Max Array Size", fa::Text12, "Text12", row++, 0);
  // "en rock" and "et rock" side by side.
  field("en rock", fa::Text11, "Text11", row, 0);
  field("et rock", fa::Text23, "Text23", row++, 2);
  // The counter is 3 here. Each group takes five rows, a line, a title and three edits, so the
  // first fills rows 3 to 7 and the third ends at 17.
  for (const Group& g : kCutOffs) {
    grid->addWidget(rule(this), row++, 0, 1, 4);
    auto* title = new QLabel(QString::fromLatin1(g.title), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    grid->addWidget(title, row++, 0, 1, 4);
    for (const Row& r : g.rows) field(r.label, r.field, r.name, row++, 0);
  }
  // The generator's seed: a setting of the open project, not of its file.
  grid->addWidget(rule(this), row++, 0, 1, 4);
  // row is not advanced here, so the note lands beside the edit in columns 2 and 3.
  field("Random seed", fa::txtseed, "txtseed", row, 0);
  auto* seedNote = new QLabel(QStringLiteral("empty: the program's own sequence"), this);
  seedNote->setObjectName(QStringLiteral("lblseednote"));
  grid->addWidget(seedNote, row++, 2, 1, 2);
  // The time-step check after every run, kept with the project like the seed.
  auto* check = new FieldCheck(rec, fa::chktimestep, 1, QStringLiteral("Check the &time step after the run"), this);
  check->setObjectName(QStringLiteral("chktimestep"));
  check->setToolTip(QStringLiteral("Drop the same rocks again at half the Time Increment and compare the design "
                                   "values (Results > Time-step check)"));
  grid->addWidget(check, row++, 0, 1, 4);

  auto* command1 = new QPushButton(QStringLiteral("&OK"), this);
  command1->setObjectName(QStringLiteral("Command1"));
  command1->setDefault(true);
  auto* cancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
  cancelButton->setObjectName(QStringLiteral("cmdcancel"));
  connect(command1, &QPushButton::clicked, this, &frmadvanced::ok);
  connect(cancelButton, &QPushButton::clicked, this, &frmadvanced::cancel);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(command1);
  buttons->addWidget(cancelButton);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addSpacing(6);
  layout->addLayout(buttons);
  layout->addStretch(1);
}

void frmadvanced::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  // A spontaneous show comes from the window system, for example when a minimised window is
  // restored. A snapshot taken then would make half-finished edits the state that Cancel returns
  // to.
  if (!e->spontaneous()) shown_ = keepAdvancedTexts(project().record);
}

void frmadvanced::ok() {
  const Verdict v = okAdvancedOptions(project());
  if (!showVerdict(v)) {
    // The message box stands over the main window, which the window
    // manager may raise above this one when the box goes: come back on top.
    raise();
    activateWindow();
    if (v.namesField()) focusField(v.field);
    return;
  }
  // Renewed before hiding, so a close event that arrives after OK puts back the accepted texts and
  // not the earlier ones.
  shown_ = keepAdvancedTexts(project().record);
  context().hideWindow(windowId());
}

void frmadvanced::cancel() {
  restoreAdvancedTexts(project().record, shown_);
  context().hideWindow(windowId());
}

// Compares the field id and ignores the index, which is enough because the constructor binds each
// edit here with index 1. An id without an edit leaves the focus where it is.
void frmadvanced::focusField(int fieldId) {
  for (FieldEdit* e : findChildren<FieldEdit*>()) {
    if (e->field().id != fieldId) continue;
    e->setFocus(Qt::OtherFocusReason);
    e->selectAll();
    return;
  }
}

// Closed from its title bar, the window is cancelled; hidden by the program
// (a project opened, a new one) it keeps what it holds.
void frmadvanced::closeEvent(QCloseEvent* e) {
  restoreAdvancedTexts(project().record, shown_);
  ChildWindow::closeEvent(e);
}

// Gets the keys that the focused child did not accept. Key_Return is the main key and Key_Enter
// the one on the keypad, so both are tested.
void frmadvanced::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    cancel();
    return;
  }
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    ok();
    return;
  }
  ChildWindow::keyPressEvent(e);
}

}  // namespace cragwend::gui
