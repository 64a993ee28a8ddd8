// SPDX-License-Identifier: GPL-3.0-or-later
// The sources and rocks editor window; see frmsources.h.
#include "editors/windows/frmsources.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/host.h"
#include "editors/sources_editor.h"
#include "gui/app_context.h"
#include "gui/plot_widget.h"
#include "model/project.h"
#include "model/rock_shapes.h"

namespace cragwend::gui {

namespace {

// Edits the sources and rock types on a working copy, shown in two tables beside a preview and a
// histogram. refreshView takes the copy from the project; cell edits and the add and remove
// buttons change it, and fillTables writes it back to the tables and redraws the previews. Of
// these methods only ok() puts the copy into the project, and takes it out again if okSources
// refuses it. While fillTables writes cells, filling_ keeps the tables' change signals from
// passing for edits by the user.
QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  // Removes the shortcut mark, so "&Add source" is announced as "Add source". remove works in
  // place, hence the copy of caption.
  b->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
  return b;
}

// Starts with no rows, as fillTables sets their number; the number of headers fixes the columns.
QTableWidget* makeTable(const QString& name, const QStringList& headers, QWidget* parent) {
  auto* t = new QTableWidget(0, static_cast<int>(headers.size()), parent);
  t->setObjectName(name);
  t->setAccessibleName(name);
  t->setHorizontalHeaderLabels(headers);
  t->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  t->horizontalHeader()->setStretchLastSection(true);
  t->setSelectionBehavior(QAbstractItemView::SelectRows);
  return t;
}

}  // namespace

frmsources::frmsources(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
  setObjectName(QStringLiteral("frmsources"));
  setWindowTitle(QStringLiteral("Sources and rocks"));

  QStringList sourceHeaders, rockHeaders;
  // The column number is the enum value, both here and where cells are read or written, so titles
  // and contents stay in step.
  for (int c = 0; c < kSourceColumns; ++c)
    sourceHeaders << QString::fromLatin1(sourceColumnTitle(static_cast<SourceColumn>(c)));
  for (int c = 0; c < kRockColumns; ++c) rockHeaders << QString::fromLatin1(rockColumnTitle(static_cast<RockColumn>(c)));

  auto* sourceBox = new QGroupBox(QStringLiteral("Sources"), this);
  sources_ = makeTable(QStringLiteral("tblsources"), sourceHeaders, sourceBox);
  QPushButton* addSrc = makeButton(QStringLiteral("cmdaddsource"), QStringLiteral("&Add source"), sourceBox);
  QPushButton* delSrc = makeButton(QStringLiteral("cmdremovesource"), QStringLiteral("Remove source"), sourceBox);
  auto* srcButtons = new QHBoxLayout;
  srcButtons->addWidget(addSrc);
  srcButtons->addWidget(delSrc);
  srcButtons->addStretch(1);
  auto* srcLayout = new QVBoxLayout(sourceBox);
  srcLayout->addWidget(sources_);
  srcLayout->addLayout(srcButtons);

  auto* rockBox = new QGroupBox(QStringLiteral("Rock types"), this);
  rocks_ = makeTable(QStringLiteral("tblrocks"), rockHeaders, rockBox);
  QStringList shapes;  // the shapes a rock type can take: all but the one drawn
  for (int i = 1; i <= 13; ++i) shapes << QStringLiteral("%1 %2").arg(i).arg(QString::fromLatin1(kShapeNames[i]));
  // The header item exists because makeTable set the labels; without them this would be a null
  // pointer.
  rocks_->horizontalHeaderItem(0)->setToolTip(shapes.join(QStringLiteral(", ")));
  QPushButton* addRock = makeButton(QStringLiteral("cmdaddrock"), QStringLiteral("Add &rock type"), rockBox);
  QPushButton* delRock = makeButton(QStringLiteral("cmdremoverock"), QStringLiteral("Remove rock type"), rockBox);
  auto* rockButtons = new QHBoxLayout;
  rockButtons->addWidget(addRock);
  rockButtons->addWidget(delRock);
  rockButtons->addStretch(1);
  auto* rockLayout = new QVBoxLayout(rockBox);
  rockLayout->addWidget(rocks_);
  rockLayout->addLayout(rockButtons);

  // The widget is given a pointer to a surface that this window owns and redraws; redrawPreviews
  // calls refresh after each change of its contents.
  previewWidget_ = new PlotWidget(&preview_, this);
  previewWidget_->setObjectName(QStringLiteral("Picture1"));
  previewWidget_->setMinimumSize(360, 240);
  histogramWidget_ = new PlotWidget(&histogram_, this);
  histogramWidget_->setObjectName(QStringLiteral("pichisto"));
  histogramWidget_->setMinimumSize(200, 120);
  auto* histoTitle = new QLabel(QStringLiteral("What the selected rock type's size will draw"), this);

  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("lblstatus"));
  status_->setWordWrap(true);
  QPushButton* okButton = makeButton(QStringLiteral("cmdok"), QStringLiteral("&OK"), this);
  QPushButton* cancel = makeButton(QStringLiteral("cmdcancel"), QStringLiteral("&Cancel"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(status_, 1);
  buttons->addWidget(okButton);
  buttons->addWidget(cancel);

  auto* right = new QVBoxLayout;
  right->addWidget(previewWidget_, 3);
  right->addWidget(histoTitle);
  right->addWidget(histogramWidget_, 1);
  auto* left = new QVBoxLayout;
  left->addWidget(sourceBox, 1);
  left->addWidget(rockBox, 1);
  auto* row = new QHBoxLayout;
  row->addLayout(left, 3);
  row->addLayout(right, 2);
  auto* top = new QVBoxLayout(this);
  top->addLayout(row, 1);
  top->addLayout(buttons);

  // cellChanged is also emitted when the program sets an item, not only when the user types, which
  // is why both edit handlers test filling_.
  connect(sources_, &QTableWidget::cellChanged, this, &frmsources::sourceEdited);
  connect(rocks_, &QTableWidget::cellChanged, this, &frmsources::rockEdited);
  // Keeps the histogram on the selected rock type. This can also fire while fillTables shortens
  // the table; working_ is already up to date then, and redrawPreviews checks the row against it.
  connect(rocks_, &QTableWidget::currentCellChanged, this, [this] { redrawPreviews(); });
  connect(addSrc, &QPushButton::clicked, this, &frmsources::addSource);
  connect(delSrc, &QPushButton::clicked, this, &frmsources::removeSource);
  connect(addRock, &QPushButton::clicked, this, &frmsources::addRockType);
  connect(delRock, &QPushButton::clicked, this, &frmsources::removeRockType);
  connect(okButton, &QPushButton::clicked, this, &frmsources::ok);
  // The working copy is left as it is; the next show event replaces it with the project's data,
  // which drops the cancelled edits.
  connect(cancel, &QPushButton::clicked, this, [this] {
    hide();
    emit closed();
  });
  refreshView();
}

Project& frmsources::project() { return ctx_.project(); }

void frmsources::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  refreshView();
}

void frmsources::refreshView() {
  // A full copy, so that edits leave the project alone until OK. Whatever was edited and not
  // confirmed is lost here.
  working_ = project().sources;
  edited_ = false;
  fillTables();
}

// Rewrites every cell instead of just the changed one, which keeps row r equal to element r of the
// working vectors after an insertion or removal. The table owns its items and deletes the old one
// when setItem replaces it.
void frmsources::fillTables() {
  filling_ = true;
  sources_->setRowCount(static_cast<int>(working_.sources.size()));
  for (int r = 0; r < sources_->rowCount(); ++r)
    for (int c = 0; c < kSourceColumns; ++c)
      sources_->setItem(r, c, new QTableWidgetItem(QString::fromStdString(
                                  sourceCell(working_.sources[static_cast<size_t>(r)], static_cast<SourceColumn>(c)))));
  rocks_->setRowCount(static_cast<int>(working_.populations.size()));
  for (int r = 0; r < rocks_->rowCount(); ++r)
    for (int c = 0; c < kRockColumns; ++c)
      rocks_->setItem(r, c, new QTableWidgetItem(QString::fromStdString(
                                rockCell(working_.populations[static_cast<size_t>(r)], static_cast<RockColumn>(c)))));
  filling_ = false;
  // The project's status speaks of the stored data, so it counts only as long as the working copy
  // has not been touched.
  const bool confirmed = !edited_ && project().sourcesstatus == kConfirmed;
  // The empty case is tested first, so a project without sources and rock types shows that text
  // even if it is confirmed.
  status_->setText(working_.empty() ? QStringLiteral("No sources or rock types: every rock starts at the start "
                                                     "position as the rock shape window's rock.")
                   : confirmed      ? QStringLiteral("Confirmed.")
                                    : QStringLiteral("Not confirmed: press OK to check and confirm."));
  redrawPreviews();
}

// Passes the typed text to setSourceCell and refills the tables whether or not it is accepted, so
// the cell ends up showing what working_ holds, in the form sourceCell gives it, and not the text
// as typed.
void frmsources::sourceEdited(int row, int column) {
  if (filling_ || row < 0 || static_cast<size_t>(row) >= working_.sources.size()) return;
  edited_ = true;
  std::string error;
  RockSource& s = working_.sources[static_cast<size_t>(row)];
  const auto col = static_cast<SourceColumn>(column);
  if (!setSourceCell(s, col, sources_->item(row, column)->text().toStdString(), error))
    ctx_.host().message(error, "Sources and rocks");
  fillTables();
}

void frmsources::rockEdited(int row, int column) {
  if (filling_ || row < 0 || static_cast<size_t>(row) >= working_.populations.size()) return;
  edited_ = true;
  std::string error;
  RockPopulation& r = working_.populations[static_cast<size_t>(row)];
  const auto col = static_cast<RockColumn>(column);
  if (!setRockCell(r, col, rocks_->item(row, column)->text().toStdString(), error))
    ctx_.host().message(error, "Sources and rocks");
  fillTables();
  // Makes the edited cell current again after the refill, so the histogram shows the rock type
  // just changed.
  rocks_->setCurrentCell(row, column);
}

void frmsources::addSource() {
  edited_ = true;
  working_.sources.push_back(newSource(project()));
  // Tested after push_back, so a size of 1 means this is the first source, which gets the full
  // 100. A later one gets 0, which leaves the sum as it was: 60 and 40 become 60, 40 and 0.
  if (working_.sources.size() == 1) working_.sources.back().share = 100;
  else working_.sources.back().share = 0;
  fillTables();
}

void frmsources::removeSource() {
  edited_ = true;
  const int r = sources_->currentRow();
  if (r < 0 || static_cast<size_t>(r) >= working_.sources.size()) return;
  // The other shares are not rescaled: taking the 40 from 60 and 40 leaves 60. The row serves as
  // the index because fillTables keeps both in the same order.
  working_.sources.erase(working_.sources.begin() + r);
  fillTables();
}

void frmsources::addRockType() {
  edited_ = true;
  working_.populations.push_back(newRockType(project()));
  // The same rule as for sources: 100 for the first rock type, 0 for each later one.
  working_.populations.back().share = working_.populations.size() == 1 ? 100 : 0;
  fillTables();
}

void frmsources::removeRockType() {
  edited_ = true;
  const int r = rocks_->currentRow();
  if (r < 0 || static_cast<size_t>(r) >= working_.populations.size()) return;
  working_.populations.erase(working_.populations.begin() + r);
  fillTables();
}

void frmsources::ok() {
  Project& p = project();
  // okSources checks what is in the project, so the working copy has to go in first. The old data
  // is kept to be put back if the check fails.
  const SourcesAndRocks before = p.sources;
  p.sources = working_;
  const Verdict v = okSources(p);  // marks them confirmed only when it is done
  if (!v.done) {
    // Only the project goes back; working_ keeps the user's edits and the window stays open, so
    // they can be corrected and tried again.
    p.sources = before;
    ctx_.host().message(v.message.text, "Sources and rocks");
    return;
  }
  // Emitted once the project holds the new data, so a receiver can read it at once. closed follows
  // the hiding, as it does after Cancel, and so tells nothing of whether the edits were accepted.
  emit confirmed();
  hide();
  emit closed();
}

void frmsources::redrawPreviews() {
  // Drawn from the working copy, so that edits show before they are confirmed.
  drawSourcesPreview(project(), working_, preview_);
  const int r = rocks_->currentRow();
  // Cleared first, so the histogram stays blank if no row is selected or if the size is given
  // neither by scale nor by mass.
  histogram_.clear();
  if (r >= 0 && static_cast<size_t>(r) < working_.populations.size()) {
    const RockPopulation& pop = working_.populations[static_cast<size_t>(r)];
    if (pop.size == RockPopulation::Size::Scale) drawSpreadPreview(pop.scale, histogram_);
    if (pop.size == RockPopulation::Size::Mass) drawSpreadPreview(pop.mass, histogram_);
  }
  previewWidget_->refresh();
  histogramWidget_->refresh();
}

}  // namespace cragwend::gui
