// SPDX-License-Identifier: GPL-3.0-or-later
// Nets editor window; see frmnets.h.
#include "editors/windows/frmnets.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "editors/nets_editor.h"
#include "editors/nets_pictures.h"
#include "editors/windows/field_option.h"
#include "gui/field_edit.h"
#include "gui/plot_widget.h"
#include "model/project.h"

namespace cragwend::gui {

namespace fn = field::frmnets;

namespace {

// Shows the nets as a table that pages through a few visible slots, above explanatory pictures and
// a preview. buildTable creates the controls of all nets once and hides them; showPage then moves
// those of the current page into the grid. The scroll bar passes its value to pageNets, and
// refreshView reads the first net back from the project's view state, so the project decides the
// page. eventFilter remembers in currentRow_ the net last worked on, and snapBase acts on that
// net.
constexpr int kHeaderRows = 2;
constexpr int kOptionColumn = 5;  // grid columns 5..8 hold the four presets

struct Preset {
  FieldId field;
  const char* name;
  const char* caption;
};
// The order carries meaning: entry k gets grid column kOptionColumn + k and is passed to
// choosePreset as k + 1. option150 is k = 2, so it stands in column 7 and is preset 3.
const Preset kPresets[] = {{fn::Option025, "Option025", "RX-025"},
                           {fn::option075, "option075", "RX-075"},
                           {fn::option150, "option150", "RX-150"},
                           {fn::Option1, "Option1", "User Defined"}};

QLabel* header(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setAlignment(Qt::AlignCenter);
  l->setWordWrap(true);
  return l;
}

}  // namespace

frmnets::frmnets(AppContext& ctx, QWidget* parent)
    : EditorWindow(ctx, Window::frmnets, QStringLiteral("Cragwend Nets"), parent) {
  drawNetGeometryPicture(geometryPicture_);
  drawNetCapturePicture(capturePicture_);
  // Sets grid_, scroll_ and the rows, all of which the refreshView at the end of the constructor
  // relies on.
  QWidget* table = buildTable();

  PlotWidget* pic = plot(project().surfaces.frmnets_Picture1, QStringLiteral("Picture1"));
  pic->setMinimumSize(420, 220);
  PlotWidget* geometry = plot(geometryPicture_, QStringLiteral("Image1"));
  PlotWidget* capture = plot(capturePicture_, QStringLiteral("Image2"));
  for (PlotWidget* w : {geometry, capture}) w->setFixedSize(250, 150);
  auto* pictures = new QVBoxLayout;
  pictures->addWidget(geometry);
  pictures->addWidget(capture);
  pictures->addStretch(1);

  QPushButton* preview = button(QStringLiteral("Command3"), QStringLiteral("Preview nets"));
  QPushButton* snap = button(QStringLiteral("cmdsnapbase"), QStringLiteral("Base on the &ground"));
  snap->setToolTip(QStringLiteral("Put the base of the net whose row the cursor is in on the slope at its x; "
                                  "its top moves with it"));
  connect(snap, &QPushButton::clicked, this, &frmnets::snapBase);
  QPushButton* ok = button(QStringLiteral("Command1"), QStringLiteral("&OK"));
  QPushButton* cancel = button(QStringLiteral("Command2"), QStringLiteral("&Cancel"));
  setOkCancel(ok, cancel);
  connect(preview, &QPushButton::clicked, this, [this] {
    previewNets(project());
    refreshView();
  });
  connect(ok, &QPushButton::clicked, this, [this] { finish(okNets(project())); });
  connect(cancel, &QPushButton::clicked, this, &EditorWindow::cancel);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(preview);
  buttons->addWidget(snap);
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);

  auto* lower = new QHBoxLayout;
  lower->addLayout(pictures);
  lower->addSpacing(8);
  lower->addWidget(pic, 1);

  auto* top = new QVBoxLayout(this);
  top->addWidget(heading(QStringLiteral("CRAGWEND NETS")));
  top->addWidget(table);
  top->addLayout(lower, 1);
  top->addLayout(buttons);
  refreshView();
}

// Grid columns are 0 for the net number, 1 to 4 for the co-ordinates, 5 to 8 for the presets, 9
// for the capacity, 10 for the check box and 11 for the scroll bar. Column 12 is empty and takes
// the spare width.
QWidget* frmnets::buildTable() {
  auto* table = new QWidget(this);
  grid_ = new QGridLayout(table);
  grid_->setContentsMargins(0, 0, 0, 0);
  grid_->setHorizontalSpacing(6);
  grid_->setVerticalSpacing(3);

  grid_->addWidget(header(QStringLiteral("Net "), table), 0, 0, 2, 1);
  grid_->addWidget(header(QStringLiteral("Base of Net"), table), 0, 1, 1, 2);
  grid_->addWidget(header(QStringLiteral("Top of Net"), table), 0, 3, 1, 2);
  for (int c = 1; c <= 4; ++c) grid_->addWidget(header(c % 2 ? "x (m)" : "y (m)", table), 1, c);
  for (int k = 0; k < 4; ++k)
    grid_->addWidget(header(QString::fromLatin1(kPresets[k].caption), table), 0, kOptionColumn + k, 2, 1);
  grid_->addWidget(header(QStringLiteral("Total Net Capacity (KJ)"), table), 0, 9, 2, 1);
  grid_->addWidget(header(QStringLiteral("Activate Net"), table), 0, 10, 2, 1);

  ProjectRecord& record = project().record;
  const FieldId coordinates[] = {fn::xnetbottom, fn::ynetbottom, fn::xnettopco, fn::ynettopco};
  const char* const names[] = {"xnetbottom", "ynetbottom", "xnettopco", "ynettopco"};
  for (int i = 1; i <= kNets; ++i) {
    Row& row = rows_[static_cast<size_t>(i)];
    // The order of the push_back calls fixes the columns, because showPage puts control c in
    // column c + 1. The co-ordinates are 0 to 3, the presets 4 to 7, the capacity 8 and the check
    // box 9.
    for (int c = 0; c < 4; ++c) {
      FieldEdit* e = new FieldEdit(record, coordinates[c], i, table);
      e->setObjectName(indexedName(QString::fromLatin1(names[c]), i));
      e->setFixedWidth(80);
      e->installEventFilter(this);
      row.controls.push_back(e);
    }
    // Created before its options, so it lies behind them.
    auto* frame = new QFrame(table);
    frame->setObjectName(indexedName(QStringLiteral("Frame1"), i));
    frame->setFrameShape(QFrame::StyledPanel);
    row.frame = frame;
    for (int k = 0; k < 4; ++k) {
      auto* o = new FieldOption(record, kPresets[k].field, i, QString(),
                                [this, i, k] { choosePreset(project(), i, k + 1); }, table);
      o->setObjectName(indexedName(QString::fromLatin1(kPresets[k].name), i));
      o->setToolTip(QString::fromLatin1(kPresets[k].caption));
      o->setAccessibleName(QString::fromLatin1(kPresets[k].caption));
      row.controls.push_back(o);
    }
    FieldEdit* capacity = new FieldEdit(record, fn::capacity, i, table);
    capacity->setObjectName(indexedName(QStringLiteral("capacity"), i));
    capacity->setFixedWidth(110);
    row.controls.push_back(capacity);
    auto* active = new FieldCheck(record, fn::netcheck, i, QStringLiteral("Active?"), table);
    active->setObjectName(indexedName(QStringLiteral("netcheck"), i));
    row.controls.push_back(active);
    // Nothing in the row has a grid cell yet. Left visible, the controls would pile up in the
    // table's corner until showPage places them.
    frame->hide();
    for (QWidget* w : row.controls) w->hide();
  }
  // These labels belong to the slots and not to the nets. They keep their cells, and showPage
  // changes their text.
  for (int k = 1; k <= kSlots; ++k) {
    auto* l = new QLabel(table);
    l->setObjectName(indexedName(QStringLiteral("netnumber"), k));
    l->setAlignment(Qt::AlignCenter);
    l->setFixedWidth(40);
    grid_->addWidget(l, kHeaderRows + k - 1, 0);
    netnumber_[static_cast<size_t>(k)] = l;
  }

  scroll_ = new QScrollBar(Qt::Vertical, table);
  scroll_->setObjectName(QStringLiteral("scrollbar"));
  // The value is the first net on the page, so the upper end keeps the last page full: with 10
  // nets and 4 slots it would be 7, showing nets 7 to 10.
  scroll_->setRange(1, kNets - kSlots + 1);
  scroll_->setSingleStep(1);
  scroll_->setPageStep(1);
  grid_->addWidget(scroll_, kHeaderRows, 11, kSlots, 1);
  grid_->setColumnStretch(12, 1);
  // Connected after setRange, which moves the value from 0 to 1 and would otherwise page and
  // refresh while the table is still being built.
  connect(scroll_, &QScrollBar::valueChanged, this, [this](int v) {
    pageNets(project(), v);
    refreshView();
  });
  return table;
}

void frmnets::showPage(int first) {
  {
    // Without the blocker setValue would emit valueChanged, which pages the nets and calls
    // refreshView again from inside this refresh. The inner block ends the blocking at once, so
    // the user's scrolling still gets through.
    const QSignalBlocker block(scroll_);
    scroll_->setValue(first);
  }
  for (int k = 1; k <= kSlots; ++k) netnumber_[static_cast<size_t>(k)]->setText(QString::number(first + k - 1));
  // refreshView also runs after a preview or a snap, when the page has not moved and the grid can
  // stay as it is. laidOut_ must start at a value that differs from the first page shown, or the
  // controls hidden by buildTable would never appear.
  if (first == laidOut_) return;
  laidOut_ = first;
  for (int i = 1; i <= kNets; ++i) {
    Row& row = rows_[static_cast<size_t>(i)];
    const bool onPage = i >= first && i < first + kSlots;
    // With first = 3, net 4 goes to grid row 2 + 4 - 3 = 3, the second slot. For a net off the
    // page the result is meaningless and is not used.
    const int gridRow = kHeaderRows + i - first;
    // A net that stays on the page is added again without being removed, since the layout takes a
    // widget out of its old cell itself. removeWidget neither hides nor deletes, so the visibility
    // is set separately.
    if (onPage) grid_->addWidget(row.frame, gridRow, kOptionColumn, 1, 4);
    else grid_->removeWidget(row.frame);
    row.frame->setVisible(onPage);
    for (size_t c = 0; c < row.controls.size(); ++c) {
      QWidget* w = row.controls[c];
      if (onPage) {
        // The presets are centred inside their frame; the other controls get the default alignment
        // and fill their cells.
        const bool option = c >= 4 && c < 8;
        grid_->addWidget(w, gridRow, static_cast<int>(c) + 1, option ? Qt::AlignCenter : Qt::Alignment());
      } else {
        grid_->removeWidget(w);
      }
      w->setVisible(onPage);
    }
  }
}

void frmnets::refreshView() {
  showPage(project().views.frmnets.scrollValue);
  EditorWindow::refreshView();
}

// Finds the net that owns the control gaining focus. The event is only observed and goes on to the
// base class. buildTable installs this filter on the four co-ordinate edits.
bool frmnets::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::FocusIn)
    for (int i = 1; i <= kNets; ++i)
      for (QWidget* c : rows_[static_cast<size_t>(i)].controls)
        if (c == watched) currentRow_ = i;
  return EditorWindow::eventFilter(watched, e);
}

// Clicking the button takes the focus away from the edit, but the button is in no net's row, so
// currentRow_ still names the net. A refusal needs the field index as well as the field to find
// the edit, because each field occurs once per net.
void frmnets::snapBase() {
  const Verdict v = snapNetBase(project(), currentRow_);
  if (!showVerdict(v) && v.namesField()) focusField(v.field, v.fieldIndex);
  refreshView();
}

}  // namespace cragwend::gui
