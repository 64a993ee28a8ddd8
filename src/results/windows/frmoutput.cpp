// SPDX-License-Identifier: GPL-3.0-or-later
// Summary window; see frmoutput.h.
//
// Arrangement: the panels of analysis points 1 and 3 side by side in the
// upper half, 2, 4 and 5 in the lower half, and "OK" in the free upper right.
#include "results/windows/frmoutput.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/table_copy.h"
#include "model/project.h"
#include "results/windows/background_panel.h"

namespace cragwend::gui {

namespace {

// Shows the summary texts of the last run in five panels of ten read-only fields, and offers the
// same content as a table to copy. buildPanel creates the fields and records them in fields_,
// refreshView fills them from the project's summary, and table reads them back. The copied table
// therefore holds what the fields show, and every panel must exist before the first refresh.
struct RowInfo {
  const char* label;
  const char* field;
};

// Rows 1..10 of a panel, in the order of SummaryRow.
constexpr std::array<RowInfo, 10> kRows{{
    {"Maximum Horizontal Velocity m/s", "txtmaxxvelocity"},
    {"Minimum Horizontal Velocity m/s", "txtminxvelocity"},
    {"Maximum Vertical Velocity m/s", "txtmaxyvelocity"},
    {"Minumum Vertical Velocity m/s", "txtminyvelocity"},
    {"Maximum Angular Velocity Rad/s", "txtmaxomega"},
    {"Minimum Angular Velocity Rad/s", "txtminomega"},
    {"Maximum Absolute Velocity m/s", "txtmaxabsvelocity"},
    {"Minimum Absolute Velocity m/s", "txtminabsvelocity"},
    {"Maximum Kinetic Energy (KJ)", "txtmaxke"},
    {"Minimum Kinetic Energy (KJ)", "txtminke"},
}};

// Makes the white-on-grey strip that heads a panel. A plain label paints no background of its own,
// so the grey Window colour shows only because autoFillBackground is switched on.
QLabel* heading(int point, QWidget* parent) {
  auto* h = new QLabel(QStringLiteral("Analysis Point %1").arg(point), parent);
  h->setObjectName(QStringLiteral("lblpoint_%1").arg(point));
  h->setAlignment(Qt::AlignCenter);
  h->setAutoFillBackground(true);
  QPalette pal = h->palette();
  pal.setColor(QPalette::Window, QColor(128, 128, 128));
  pal.setColor(QPalette::WindowText, Qt::white);
  h->setPalette(pal);
  QFont f = h->font();
  f.setBold(true);
  h->setFont(f);
  h->setContentsMargins(4, 3, 4, 3);
  return h;
}

}  // namespace

frmoutput::frmoutput(AppContext& ctx, QWidget* parent)
    : ChildWindow(ctx, Window::frmoutput, QStringLiteral("Output data"), parent) {
  auto* grid = new QGridLayout(this);
  grid->setSpacing(12);
  // The panels are created in reading order, 1, 3, 2, 4, 5, which Qt also takes as the default Tab
  // order of their fields.
  grid->addWidget(buildPanel(1), 0, 0);
  grid->addWidget(buildPanel(3), 0, 1);
  grid->addWidget(buildPanel(2), 1, 0);
  grid->addWidget(buildPanel(4), 1, 1);
  grid->addWidget(buildPanel(5), 1, 2);

  auto* command2 = new QPushButton(QStringLiteral("OK"), this);
  command2->setObjectName(QStringLiteral("Command2"));
  command2->setMinimumWidth(100);
  command2->setDefault(true);
  // The window opens with "OK" ready for Enter, not inside the first field.
  setFocusProxy(command2);
  connect(command2, &QPushButton::clicked, this, [this] { context().hideWindow(Window::frmoutput); });
  // The table for a spreadsheet: a button, the right-click menu and Ctrl+C.
  QAction* copy = addCopyTable(this, [this] { return table(); });
  auto* cmdcopy = new QPushButton(QStringLiteral("Copy table"), this);
  cmdcopy->setObjectName(QStringLiteral("cmdcopy"));
  cmdcopy->setToolTip(QStringLiteral("Copy the summary to the clipboard as tab-separated text"));
  // The button triggers the action returned by addCopyTable instead of copying by itself, so both
  // routes run the same code.
  connect(cmdcopy, &QPushButton::clicked, copy, &QAction::trigger);
  auto* buttons = new QVBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(command2, 0, Qt::AlignCenter);
  buttons->addWidget(cmdcopy, 0, Qt::AlignCenter);
  buttons->addStretch(1);
  // Cell (0, 2) is the one that the five panels leave free.
  grid->addLayout(buttons, 0, 2);

  for (int c = 0; c < 3; ++c) grid->setColumnStretch(c, 1);
  grid->setRowStretch(0, 1);
  grid->setRowStretch(1, 1);
  // Runs only once all five panels are built, as it dereferences each of the 50 field pointers.
  refreshView();
}

// Builds one panel and stores its ten fields in fields_[point]. The point must be 1..5, since the
// array is indexed here without a check.
QWidget* frmoutput::buildPanel(int point) {
  auto* panel = new BackgroundPanel(context(), Window::frmoutput, this);
  panel->setObjectName(QStringLiteral("Frame_%1").arg(point));
  panel->setFrameShape(QFrame::StyledPanel);
  panel->setFrameShadow(QFrame::Raised);
  auto* box = new QVBoxLayout(panel);
  box->addWidget(heading(point, panel));
  auto* rows = new QGridLayout;
  rows->setVerticalSpacing(4);
  for (int r = 1; r <= 10; ++r) {
    const RowInfo& info = kRows[static_cast<size_t>(r - 1)];
    auto* label = new QLabel(QString::fromLatin1(info.label), panel);
    auto* edit = new QLineEdit(panel);
    // Joins the field name and the point: row 9 of panel 2 becomes "txtmaxke_2".
    edit->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(info.field)).arg(point));
    edit->setReadOnly(true);
    edit->setMinimumWidth(90);
    edit->setAlignment(Qt::AlignRight);
    label->setBuddy(edit);
    // Layout rows count from 0 while r counts from 1, so row 1 goes to layout row 0.
    rows->addWidget(label, r - 1, 0);
    rows->addWidget(edit, r - 1, 1);
    // Stored under the numbers from 1 as they are; index 0 of both dimensions stays null, hence
    // the array sizes 6 and 11.
    fields_[static_cast<size_t>(point)][static_cast<size_t>(r)] = edit;
  }
  rows->setColumnStretch(1, 1);
  box->addLayout(rows);
  box->addStretch(1);
  return panel;
}

// Returns nullptr outside 1..5 and 1..10, which also keeps callers away from the null entries at
// index 0.
QLineEdit* frmoutput::field(int point, int row) const {
  if (point < 1 || point > 5 || row < 1 || row > 10) return nullptr;
  return fields_[static_cast<size_t>(point)][static_cast<size_t>(row)];
}

// Turns the panels on their side: each quantity becomes a row and each point a column, giving 11
// rows of 6 cells with the header.
TableRows frmoutput::table() const {
  TableRows rows;
  QStringList header{QStringLiteral("Quantity")};
  for (int i = 1; i <= 5; ++i) header << QStringLiteral("Analysis Point %1").arg(i);
  rows << header;
  for (int r = 1; r <= 10; ++r) {
    QStringList row{QString::fromLatin1(kRows[static_cast<size_t>(r - 1)].label)};
    // The result of field needs no null test, as both loops stay within its ranges.
    for (int i = 1; i <= 5; ++i) row << field(i, r)->text();
    rows << row;
  }
  return rows;
}

void frmoutput::refreshView() {
  const auto& texts = project().summary.texts;
  for (size_t i = 1; i <= 5; ++i)
    for (size_t r = 1; r <= 10; ++r) {
      const QString t = QString::fromStdString(texts[i][r]);
      // Writing only changed texts matters because setText drops the selection and moves the
      // cursor, which would disturb a user copying from a field.
      if (fields_[i][r]->text() != t) fields_[i][r]->setText(t);
    }
}

}  // namespace cragwend::gui
