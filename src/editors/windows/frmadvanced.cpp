// SPDX-License-Identifier: GPL-3.0-or-later
// Advanced options window; see frmadvanced.h.
#include "editors/windows/frmadvanced.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/field_edit.h"
#include "model/project.h"

namespace cragwend::gui {

namespace {

namespace fa = field::frmadvanced;

// Lays out the advanced options as one grid of labels and record-bound fields, four columns wide
// and built once in the constructor. A constant table holds the cut-off groups as texts and field
// ids, and a loop over it adds a rule, a bold title and three rows for each group. The time
// increment, the array size and the two rock coefficients come before the groups, the random seed
// after them. The fields work on the record directly, so OK has nothing to transfer.
struct Row {
  const char* label;
  FieldId field;
  const char* name;
};

// A group has exactly three rows and the loop visits them all, so an entry with fewer would leave
// a row with a null label and name.
struct Group {
  const char* title;
  Row rows[3];
};

// The entries are in display order. The sliding group ends with Text10 because Text9 is the time
// increment.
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
  // Puts the label in column col and its field in col + 1, so a pair started at column 2 fills the
  // grid's last column, 3. It holds the locals by reference and must not be used after the
  // constructor returns.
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
  // Only the second pair advances row, which keeps both pairs on grid row 2.
  field("et rock", fa::Text23, "Text23", row++, 2);
  // Each group takes five grid rows: rule, title and three fields. row starts at 3, so the groups
  // fill rows 3 to 7, 8 to 12 and 13 to 17, and the loop leaves row at 18.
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
  field("Random seed", fa::txtseed, "txtseed", row, 0);
  auto* seedNote = new QLabel(QStringLiteral("empty: the program's own sequence"), this);
  seedNote->setObjectName(QStringLiteral("lblseednote"));
  // Shares row 19 with the seed field and spans columns 2 and 3; row advances here, not at the
  // field.
  grid->addWidget(seedNote, row++, 2, 1, 2);
  auto* command1 = new QPushButton(QStringLiteral("&OK"), this);
  command1->setObjectName(QStringLiteral("Command1"));
  command1->setDefault(true);
  // Nothing is checked or converted: the fields are read at the next run.
  connect(command1, &QPushButton::clicked, this, [this] { context().hideWindow(windowId()); });

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addSpacing(6);
  layout->addWidget(command1, 0, Qt::AlignRight);
  layout->addStretch(1);
}

}  // namespace cragwend::gui
