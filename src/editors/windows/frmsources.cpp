// SPDX-License-Identifier: GPL-3.0-or-later
// The sources and rocks editor window; see frmsources.h.
#include "editors/windows/frmsources.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QBrush>
#include <QColor>

#include "base/host.h"
#include "base/rulers.h"
#include "editors/sources_editor.h"
#include "gui/app_context.h"
#include "gui/plot_widget.h"
#include "model/project.h"
#include "model/rock_shapes.h"

namespace cragwend::gui {

namespace {

// Edits a copy of the project's sources and rock types in two tables and writes it back only on
// OK. refreshView() loads the copy, working_; cellEdited() reads each changed cell into it, and
// updateStatus() then redraws the previews from it. Table row r stands for element r of the
// matching vector, so adding and removing must change both. filling_ is raised while code writes
// cells, so that cellChanged is not taken for typing, and edited_ keeps unsaved rows when the
// window is shown again. Text that cannot be read stays in its cell with the problem stored on the
// item, and OK stops there.
QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  // Takes the mnemonic sign out of the spoken name: "&Add source" is read as "Add source".
  b->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
  return b;
}

QTableWidget* makeTable(const QString& name, const QStringList& headers, QWidget* parent) {
  // Starts without rows; the number of columns follows from the headers, so each column must have
  // a title.
  auto* t = new QTableWidget(0, static_cast<int>(headers.size()), parent);
  t->setObjectName(name);
  t->setAccessibleName(name);
  t->setHorizontalHeaderLabels(headers);
  // The widths are set to the contents when the table is filled and then
  // kept: a column that grew after each committed cell moved the next click
  // into another column.
  t->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  t->horizontalHeader()->setStretchLastSection(true);
  t->setSelectionBehavior(QAbstractItemView::SelectRows);
  return t;
}

}  // namespace

frmsources::frmsources(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
  setObjectName(QStringLiteral("frmsources"));
  setWindowTitle(QStringLiteral("Sources and rocks"));

  QStringList sourceHeaders, rockHeaders;
  // A column's position in the table is the value of its enumerator. cellEdited() and
  // setRowTexts() cast the position back, so the titles must be added in that order and without
  // gaps.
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
  // The header item exists by now because makeTable() set the labels. The tooltip explains the
  // shape numbers, as in "1" followed by the first shape's name.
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

  previewWidget_ = new PlotWidget(&preview_, this);
  previewWidget_->setObjectName(QStringLiteral("Picture1"));
  previewWidget_->setMinimumSize(360, 240);
  histogramWidget_ = new PlotWidget(&histogram_, this);
  histogramWidget_->setObjectName(QStringLiteral("pichisto"));
  histogramWidget_->setMinimumSize(200, 120);
  auto* histoTitle = new QLabel(QStringLiteral("What the selected rock type's size will draw"), this);
  // A plot with a y ruler on its left and an x ruler under it.
  const auto withRulers = [this](PlotWidget* plot, PlotSurface& xs, PlotSurface& ys, const QString& name) {
    // Gives each ruler a plain scale from 0 to 1 in both directions before it is tied to its plot;
    // followView() then couples x with the plot's horizontal and y with its vertical view.
    xs.setScale(0, 0, 1, 1);
    ys.setScale(0, 0, 1, 1);
    auto* x = new PlotWidget(&xs, this);
    x->setObjectName(name + QStringLiteral("_x"));
    x->setFixedHeight(26);
    auto* y = new PlotWidget(&ys, this);
    y->setObjectName(name + QStringLiteral("_y"));
    y->setFixedWidth(40);
    x->followView(plot, Qt::Horizontal);
    y->followView(plot, Qt::Vertical);
    // The rulers are remembered because they have surfaces of their own, and redrawPreviews() must
    // refresh them along with the plots.
    rulerWidgets_.push_back(x);
    rulerWidgets_.push_back(y);
    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    // The lower left cell stays empty, so that the x ruler begins exactly under the plot and not
    // under the y ruler.
    grid->addWidget(y, 0, 0);
    grid->addWidget(plot, 0, 1);
    grid->addWidget(x, 1, 1);
    return grid;
  };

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
  right->addLayout(withRulers(previewWidget_, previewX_, previewY_, QStringLiteral("Picture1")), 3);
  right->addWidget(histoTitle);
  right->addLayout(withRulers(histogramWidget_, histogramX_, histogramY_, QStringLiteral("pichisto")), 1);
  auto* left = new QVBoxLayout;
  left->addWidget(sourceBox, 1);
  left->addWidget(rockBox, 1);
  auto* row = new QHBoxLayout;
  row->addLayout(left, 3);
  row->addLayout(right, 2);
  auto* top = new QVBoxLayout(this);
  top->addLayout(row, 1);
  top->addLayout(buttons);

  // Both tables share one handler, told apart by the pointer passed in. cellChanged is also
  // emitted when code writes a cell, which is why the writing methods raise filling_.
  connect(sources_, &QTableWidget::cellChanged, this, [this](int r, int c) { cellEdited(sources_, r, c); });
  connect(rocks_, &QTableWidget::cellChanged, this, [this](int r, int c) { cellEdited(rocks_, r, c); });
  // The histogram belongs to the current rock type, so moving to another row must redraw it even
  // when nothing was edited.
  connect(rocks_, &QTableWidget::currentCellChanged, this, [this] { redrawPreviews(); });
  connect(addSrc, &QPushButton::clicked, this, &frmsources::addSource);
  connect(delSrc, &QPushButton::clicked, this, &frmsources::removeSource);
  connect(addRock, &QPushButton::clicked, this, &frmsources::addRockType);
  connect(delRock, &QPushButton::clicked, this, &frmsources::removeRockType);
  connect(okButton, &QPushButton::clicked, this, &frmsources::ok);
  ok_ = okButton;
  cancel_ = cancel;
  connect(cancel, &QPushButton::clicked, this, &frmsources::cancel);
  // Must be the last step: it fills the tables and, through updateStatus(), writes the status
  // label and refreshes the plots and rulers created above.
  refreshView();
}

Project& frmsources::project() { return ctx_.project(); }

void frmsources::keyPressEvent(QKeyEvent* e) {
  if (e->modifiers() == Qt::NoModifier && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
    // Return presses the button that has the focus, for example "Add source", and falls back to OK
    // when the focus is elsewhere. The ancestor test limits this to buttons inside this window.
    auto* focused = qobject_cast<QPushButton*>(focusWidget());
    (focused && isAncestorOf(focused) ? focused : ok_)->click();
    return;
  }
  if (e->modifiers() == Qt::NoModifier && e->key() == Qt::Key_Escape) {
    // Goes through the button and not straight to cancel(), so the key and a click take the same
    // path.
    cancel_->click();
    return;
  }
  QWidget::keyPressEvent(e);
}

// Shown again (also by the window system, after a message box or a
// minimised main window), the window keeps the rows being edited.
void frmsources::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // ok() and cancel() both leave edited_ false, so opening the window after either of them loads
  // the project's data afresh.
  if (!edited_) refreshView();
}

void frmsources::refreshView() {
  // Discards whatever was being edited. edited_ is cleared before the tables are filled because
  // updateStatus(), called at the end of that, reads it to choose its text.
  working_ = project().sources;
  edited_ = false;
  fillTables();
  // Wide enough for what the columns usually hold, so that a spread shows
  // whole without the columns moving while the rows are edited.
  const int spread = fontMetrics().horizontalAdvance(QStringLiteral("normal 1.5 0.5 0 3")) + 16;
  const int points = fontMetrics().horizontalAdvance(QStringLiteral("120.5,75.25 140,62")) + 12;
  for (QTableWidget* t : {sources_, rocks_}) {
    t->resizeColumnsToContents();
    for (int c = 0; c < t->columnCount(); ++c) {
      // Each source column from Vx to the last counts as a spread, so a column added after Vx gets
      // the wide setting too. Among the rock columns only Distribution does.
      const bool isSpread = t == sources_ ? c >= static_cast<int>(SourceColumn::Vx)
                                          : c == static_cast<int>(RockColumn::Distribution);
      const bool isPoints = t == sources_ && c == static_cast<int>(SourceColumn::Points);
      const int wanted = isSpread ? spread : isPoints ? points : fontMetrics().horizontalAdvance(QStringLiteral("scale")) + 24;
      // Only widens: a column whose contents already need more keeps the width it was just given.
      if (t->columnWidth(c) < wanted) t->setColumnWidth(c, wanted);
    }
  }
}

namespace {

// A refused cell keeps the text typed into it, marked, with what is wrong.
constexpr int kProblemRole = Qt::UserRole + 1;

// An empty problem stores an invalid QVariant, so that isNull() on the role means "not refused"
// everywhere else. Setting data, background and tooltip can each emit cellChanged, so callers must
// have filling_ raised.
void markCell(QTableWidgetItem* item, const QString& problem) {
  item->setData(kProblemRole, problem.isEmpty() ? QVariant() : QVariant(problem));
  item->setBackground(problem.isEmpty() ? QBrush() : QBrush(QColor(255, 200, 200)));
  item->setToolTip(problem);
}

}  // namespace

// Writes a whole row from working_, whose element at that index must exist already. Callers hold
// filling_ raised, since each text set here would otherwise come back as an edit.
void frmsources::setRowTexts(QTableWidget* t, int row) {
  const bool isSource = t == sources_;
  const int columns = isSource ? kSourceColumns : kRockColumns;
  for (int c = 0; c < columns; ++c) {
    const std::string text =
        isSource ? sourceCell(working_.sources[static_cast<size_t>(row)], static_cast<SourceColumn>(c))
                 : rockCell(working_.populations[static_cast<size_t>(row)], static_cast<RockColumn>(c));
    QTableWidgetItem* item = t->item(row, c);
    // A new row has no items yet; the table owns the one made here and deletes it with the row.
    if (!item) t->setItem(row, c, item = new QTableWidgetItem);
    // A refused cell keeps what was typed until it is put right.
    if (item->data(kProblemRole).isNull()) item->setText(QString::fromStdString(text));
  }
}

void frmsources::fillTables() {
  filling_ = true;
  // Dropping all rows first deletes the items together with their marks. If they were reused,
  // setRowTexts() would skip the refused ones and their text would outlive a Cancel.
  sources_->setRowCount(0);
  rocks_->setRowCount(0);
  sources_->setRowCount(static_cast<int>(working_.sources.size()));
  for (int r = 0; r < sources_->rowCount(); ++r) setRowTexts(sources_, r);
  rocks_->setRowCount(static_cast<int>(working_.populations.size()));
  for (int r = 0; r < rocks_->rowCount(); ++r) setRowTexts(rocks_, r);
  filling_ = false;
  updateStatus();
}

void frmsources::updateStatus() {
  // Both conditions are needed: the project's status speaks for its own rows, and says nothing
  // about a copy that has been edited since. An empty copy gets its own text before either is
  // considered.
  const bool confirmed = !edited_ && project().sourcesstatus == kConfirmed;
  status_->setText(working_.empty() ? QStringLiteral("No sources or rock types: every rock starts at the start "
                                                     "position as the rock shape window's rock.")
                   : confirmed      ? QStringLiteral("Confirmed.")
                                    : QStringLiteral("Not confirmed: press OK to check and confirm."));
  redrawPreviews();
}

// An edit that cannot be read keeps its text in the cell, marked, and the
// working copy its last good value; the message names the row and the
// column, and the cell takes the focus again to be put right.
void frmsources::cellEdited(QTableWidget* t, int row, int column) {
  const bool isSource = t == sources_;
  const size_t rows = isSource ? working_.sources.size() : working_.populations.size();
  // Leaves out changes made by the code itself and rows that have no element in the vector.
  if (filling_ || row < 0 || static_cast<size_t>(row) >= rows) return;
  edited_ = true;
  QTableWidgetItem* item = t->item(row, column);
  const std::string text = item->text().toStdString();
  std::string error;
  // On failure the text goes no further than the cell, and the error is turned into a message with
  // the row and column below.
  const bool read = isSource ? setSourceCell(working_.sources[static_cast<size_t>(row)],
                                             static_cast<SourceColumn>(column), text, error)
                             : setRockCell(working_.populations[static_cast<size_t>(row)],
                                           static_cast<RockColumn>(column), text, error);
  filling_ = true;
  if (read) {
    // The mark has to go before the row is written, because setRowTexts() passes over marked cells
    // and would leave the typed text as it is. The whole row is rewritten, so each readable cell
    // shows the text made from the working copy.
    markCell(item, {});
    setRowTexts(t, row);
  } else {
    const std::string problem = isSource ? sourceCellProblem(static_cast<size_t>(row),
                                                             static_cast<SourceColumn>(column), error)
                                         : rockCellProblem(static_cast<size_t>(row),
                                                           static_cast<RockColumn>(column), error);
    markCell(item, QString::fromStdString(problem));
  }
  filling_ = false;
  updateStatus();
  if (!read) {
    // Comes after filling_ is lowered and the status is updated, because a message box can cause
    // the window to be shown again. edited_ is already true by then, so showEvent() does not throw
    // the rows away.
    ctx_.host().message(cellProblemMessage(item));
    focusCell(t, row, column);
  }
}

std::string frmsources::cellProblemMessage(QTableWidgetItem* item) const {
  return item->data(kProblemRole).toString().toStdString();
}

void frmsources::focusCell(QTableWidget* t, int row, int column) {
  // The focus alone would return to whatever cell was current, so the cell is also made current
  // and scrolled into view. In the rock table this redraws the histogram for that row.
  t->setFocus(Qt::OtherFocusReason);
  t->setCurrentCell(row, column);
  t->scrollToItem(t->item(row, column));
}

// Searches the sources before the rock types, each row from left to right. The table is set only
// when a cell is found; with a null result it keeps the caller's value.
QTableWidgetItem* frmsources::firstRefusedCell(QTableWidget*& table) const {
  for (QTableWidget* t : {sources_, rocks_})
    for (int r = 0; r < t->rowCount(); ++r)
      for (int c = 0; c < t->columnCount(); ++c)
        if (QTableWidgetItem* item = t->item(r, c); item && !item->data(kProblemRole).isNull()) {
          table = t;
          return item;
        }
  return nullptr;
}

void frmsources::addSource() {
  edited_ = true;
  working_.sources.push_back(newSource(project()));
  // The new element is already counted, so size 1 means it is the only one and takes all 100
  // percent. A later one starts at 0 and leaves the sum alone: shares of 60 and 40 become 60, 40
  // and 0.
  working_.sources.back().share = working_.sources.size() == 1 ? 100 : 0;
  filling_ = true;
  sources_->insertRow(sources_->rowCount());
  // Reads the element pushed above, so the vector has to grow before the table row is filled.
  setRowTexts(sources_, sources_->rowCount() - 1);
  filling_ = false;
  updateStatus();
}

void frmsources::removeSource() {
  const int r = sources_->currentRow();
  // Without a current cell the row is -1, and the button does nothing.
  if (r < 0 || static_cast<size_t>(r) >= working_.sources.size()) return;
  edited_ = true;
  working_.sources.erase(working_.sources.begin() + r);
  sources_->removeRow(r);
  // The remaining shares are not spread anew: of 60 and 40, removing the second leaves 60.
  updateStatus();
}

void frmsources::addRockType() {
  edited_ = true;
  working_.populations.push_back(newRockType(project()));
  working_.populations.back().share = working_.populations.size() == 1 ? 100 : 0;
  filling_ = true;
  rocks_->insertRow(rocks_->rowCount());
  setRowTexts(rocks_, rocks_->rowCount() - 1);
  filling_ = false;
  // Makes the new type current, so that the histogram shows its size at once.
  rocks_->setCurrentCell(rocks_->rowCount() - 1, 0);
  updateStatus();
}

void frmsources::removeRockType() {
  const int r = rocks_->currentRow();
  if (r < 0 || static_cast<size_t>(r) >= working_.populations.size()) return;
  edited_ = true;
  // Removing the table row can move the current cell and so run redrawPreviews() halfway through.
  // The vector is shortened first, and the range check there covers a row number that is still the
  // old one; updateStatus() then draws again with both in step.
  working_.populations.erase(working_.populations.begin() + r);
  rocks_->removeRow(r);
  updateStatus();
}

void frmsources::ok() {
  // A cell that was refused holds text the working copy does not: OK names
  // it rather than confirm the last good value behind the user's back.
  QTableWidget* table = nullptr;
  if (QTableWidgetItem* bad = firstRefusedCell(table)) {
    ctx_.host().message(cellProblemMessage(bad), "Sources and rocks");
    focusCell(table, bad->row(), bad->column());
    return;
  }
  Project& p = project();
  const SourcesAndRocks before = p.sources;
  // okSources() works on the project, so the copy has to be put in before the check. The old data
  // is kept in before and restored on refusal, while working_ and edited_ stay as they were, and
  // the user can go on from the same rows.
  p.sources = working_;
  const Verdict v = okSources(p);  // marks them confirmed only when it is done
  if (!v.done) {
    p.sources = before;
    ctx_.host().message(v.message.text, "Sources and rocks");
    return;
  }
  // Cleared before the window hides, so that the next showing reloads. confirmed() goes out while
  // the window is still up, closed() after it is hidden, and Cancel emits only the latter.
  edited_ = false;
  emit confirmed();
  hide();
  emit closed();
}

void frmsources::cancel() {
  refreshView();  // the working copy goes; the project's sources stay
  hide();
  emit closed();
}

void frmsources::redrawPreviews() {
  // Draws from the working copy, so unconfirmed edits are visible at once. If nothing was drawn,
  // the rulers are emptied as well and keep no labels from the picture before.
  drawSourcesPreview(project(), working_, preview_);
  if (preview_.ops().empty()) {
    previewX_.clear(), previewY_.clear(), previewX_.hideAllLabels(), previewY_.hideAllLabels();
  } else {
    drawRulers(preview_, previewX_, previewY_, 10);
  }
  const int r = rocks_->currentRow();
  histogram_.clear();
  // Cleared before the row is looked at, so with no current rock type, or a size given neither as
  // scale nor as mass, the plot and its rulers stay blank.
  histogramX_.clear(), histogramY_.clear(), histogramX_.hideAllLabels(), histogramY_.hideAllLabels();
  if (r >= 0 && static_cast<size_t>(r) < working_.populations.size()) {
    const RockPopulation& pop = working_.populations[static_cast<size_t>(r)];
    const bool scale = pop.size == RockPopulation::Size::Scale, mass = pop.size == RockPopulation::Size::Mass;
    if (scale || mass) drawSpreadPreview(scale ? pop.scale : pop.mass, histogram_);
    // A spread may leave the surface empty, and then there are no values for a ruler to label. The
    // unit of the x ruler follows the kind of size, "kg" for a mass and "scale" otherwise.
    if (!histogram_.ops().empty()) {
      drawValueRuler(histogram_, histogramX_, true, mass ? "kg" : "scale");
      drawValueRuler(histogram_, histogramY_, false, "draws");
    }
  }
  // The steps above only change the surfaces, so the widgets are refreshed once at the end, when
  // plots and rulers agree.
  previewWidget_->refresh();
  histogramWidget_->refresh();
  for (PlotWidget* w : rulerWidgets_) w->refresh();
}

}  // namespace cragwend::gui
