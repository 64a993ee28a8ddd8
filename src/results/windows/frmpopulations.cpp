// SPDX-License-Identifier: GPL-3.0-or-later
// Sources and rock types results window; see frmpopulations.h.
#include "results/windows/frmpopulations.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/number_text.h"
#include "gui/plot_widget.h"
#include "model/project.h"
#include "results/design_values.h"
#include "results/population_results.h"
#include "results/windows/title_label.h"

namespace cragwend::gui {

namespace {

// Presents the last run split by source and by rock type on one scrolling page. refreshView is the
// entry point: it fills the two run-out tables, rebuilds the two choice lists, has showDesign fill
// the third table for the chosen type and point, and redraws the plot of run-out against mass. A
// change in either list runs showDesign alone. tables() gathers the text for copying, taking the
// run-out tables as they stand on screen but computing the design values afresh.
const QStringList kBySource{QStringLiteral("Source"), QStringLiteral("Rocks"), QStringLiteral("Smallest x (m)"),
                            QStringLiteral("x 50% (m)"), QStringLiteral("x 95% (m)"), QStringLiteral("Largest x (m)")};
// fill() puts cell c of a row into column c, so both header lists must follow the cell order of
// the rows built for their table.
const QStringList kByType{QStringLiteral("Rock type"), QStringLiteral("Rocks"), QStringLiteral("Mass 50% (kg)"),
                          QStringLiteral("x 50% (m)"), QStringLiteral("x 95% (m)"), QStringLiteral("Largest x (m)")};

// Makes a read-only table with no rows yet; fill() adds them. With the actions context menu
// policy, the copy action added to the table later appears on a right click.
QTableWidget* table(const char* name, const QStringList& headers, QWidget* parent) {
  auto* t = new QTableWidget(0, static_cast<int>(headers.size()), parent);
  t->setObjectName(QString::fromLatin1(name));
  t->setAccessibleName(QString::fromLatin1(name));
  t->setHorizontalHeaderLabels(headers);
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  t->verticalHeader()->hide();
  t->setContextMenuPolicy(Qt::ActionsContextMenu);
  return t;
}

// Replaces the rows of a table. Cells beyond its column count are dropped, and a row with fewer
// cells leaves the remaining columns untouched.
void fill(QTableWidget* t, const std::vector<std::vector<std::string>>& rows) {
  t->setRowCount(static_cast<int>(rows.size()));
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size() && static_cast<int>(c) < t->columnCount(); ++c) {
      // The table takes ownership of the item and deletes the one it replaces, so repeated
      // refreshes do not pile up items.
      auto* item = new QTableWidgetItem(QString::fromStdString(rows[r][c]));
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      t->setItem(static_cast<int>(r), static_cast<int>(c), item);
    }
  // As tall as its rows: the page scrolls, not each table.
  int h = t->horizontalHeader()->sizeHint().height() + 2 * t->frameWidth() + 2;
  for (int r = 0; r < t->rowCount(); ++r) h += t->rowHeight(r);
  // The lower limit leaves some room under the header of an empty table. With a header of 25 and a
  // frame of 1, no rows give h = 29 and the limit 49 applies; two rows of 30 give 89.
  t->setFixedHeight(std::max(h, t->horizontalHeader()->sizeHint().height() + 24));
}

QLabel* heading(const QString& caption, QWidget* parent) {
  auto* h = new QLabel(caption, parent);
  QFont f = h->font();
  f.setBold(true);
  h->setFont(f);
  return h;
}

// Turns a table into a title row, a header row, the cell rows and an empty row that separates it
// from the next block. Each column needs a header item, which table() sets.
TableRows rowsOf(const QString& title, const QTableWidget* t) {
  TableRows rows{{title}};
  QStringList header;
  for (int c = 0; c < t->columnCount(); ++c) header << t->horizontalHeaderItem(c)->text();
  rows << header;
  for (int r = 0; r < t->rowCount(); ++r) {
    QStringList row;
    // A cell without an item becomes an empty string, so later cells stay in their columns.
    for (int c = 0; c < t->columnCount(); ++c) row << (t->item(r, c) ? t->item(r, c)->text() : QString());
    rows << row;
  }
  rows << QStringList{};
  return rows;
}

}  // namespace

frmpopulations::frmpopulations(AppContext& ctx, QWidget* parent)
    : DesignWindow(ctx, QStringLiteral("frmpopulations"), QStringLiteral("Sources and rock types"), parent) {
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  auto* inner = new QWidget(scroll);
  title_ = new TitleLabel(inner);
  title_->setCaption(QStringLiteral("Results by Source and Rock Type"));
  none_ = new QLabel(QStringLiteral("The last run had no sources or rock types (Options > Sources and rocks...)."), inner);
  none_->setObjectName(QStringLiteral("lblnone"));

  page_ = new QWidget(inner);
  bySource_ = table("tblbysource", kBySource, page_);
  byType_ = table("tblbyrocktype", kByType, page_);
  typeChoice_ = new QComboBox(page_);
  typeChoice_->setObjectName(QStringLiteral("cborocktype"));
  typeChoice_->setAccessibleName(QStringLiteral("Rock type"));
  pointChoice_ = new QComboBox(page_);
  pointChoice_->setObjectName(QStringLiteral("cbopoint"));
  pointChoice_->setAccessibleName(QStringLiteral("Analysis point"));
  // The first header is blank because showDesign puts the quantity's name there, ahead of the
  // cells that match designColumns().
  QStringList columns{QString()};
  for (const DesignColumn& c : designColumns()) columns << QString::fromLatin1(c.caption).replace(QLatin1Char('\n'), QLatin1Char(' '));
  design_ = table("tbldesignbytype", columns, page_);
  design_->verticalHeader()->hide();
  // The widget draws from a surface that is a member of this window, and refreshView draws that
  // surface anew.
  massWidget_ = new PlotWidget(&mass_, page_);
  massWidget_->setObjectName(QStringLiteral("picmass"));
  massWidget_->setMinimumSize(420, 240);
  massX_.setScale(0, 0, 1, 1);
  massY_.setScale(0, 0, 1, 1);
  massXWidget_ = new PlotWidget(&massX_, page_);
  massXWidget_->setFixedHeight(26);
  massYWidget_ = new PlotWidget(&massY_, page_);
  massYWidget_->setFixedWidth(40);
  // The strip below the plot follows its view sideways only, the strip at its left up and down
  // only.
  massXWidget_->followView(massWidget_, Qt::Horizontal);
  massYWidget_->followView(massWidget_, Qt::Vertical);

  auto* choices = new QHBoxLayout;
  auto* typeLabel = new QLabel(QStringLiteral("Rock &type:"), page_);
  typeLabel->setBuddy(typeChoice_);
  auto* pointLabel = new QLabel(QStringLiteral("Analysis &point:"), page_);
  pointLabel->setBuddy(pointChoice_);
  choices->addWidget(typeLabel);
  choices->addWidget(typeChoice_);
  choices->addSpacing(12);
  choices->addWidget(pointLabel);
  choices->addWidget(pointChoice_);
  choices->addStretch(1);
  auto* plot = new QGridLayout;
  plot->setSpacing(2);
  plot->addWidget(massYWidget_, 0, 0);
  plot->addWidget(massWidget_, 0, 1);
  plot->addWidget(massXWidget_, 1, 1);

  auto* pageLayout = new QVBoxLayout(page_);
  pageLayout->setContentsMargins(0, 0, 0, 0);
  pageLayout->addWidget(heading(QStringLiteral("Run-out by source (x of the rocks' final positions)"), page_));
  pageLayout->addWidget(bySource_);
  pageLayout->addWidget(heading(QStringLiteral("Run-out by rock type"), page_));
  pageLayout->addWidget(byType_);
  pageLayout->addWidget(heading(QStringLiteral("Design values of one rock type's rocks"), page_));
  pageLayout->addLayout(choices);
  pageLayout->addWidget(design_);
  pageLayout->addWidget(heading(QStringLiteral("Run-out (m) against rock mass (t), coloured by rock type"), page_));
  pageLayout->addLayout(plot);

  auto* layout = new QVBoxLayout(inner);
  // Keeps the inner widget at least as large as its layout needs, so a small window scrolls
  // instead of squeezing the tables.
  layout->setSizeConstraint(QLayout::SetMinimumSize);
  layout->addLayout(title_->centredRow());
  layout->addWidget(none_);
  layout->addWidget(page_);
  layout->addStretch(1);
  scroll->setWidget(inner);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroll);

  // One action serves the window and its three tables, and tables() runs only when a copy is asked
  // for.
  QAction* copy = addCopyTable(this, [this] { return tables(); });
  copy->setText(QStringLiteral("&Copy tables"));
  for (QTableWidget* t : {bySource_, byType_, design_}) t->addAction(copy);
  connect(typeChoice_, &QComboBox::currentIndexChanged, this, [this] { showDesign(); });
  connect(pointChoice_, &QComboBox::currentIndexChanged, this, [this] { showDesign(); });
  refreshView();
}

void frmpopulations::refreshView() {
  const Project& p = project();
  const auto sources = runoutBySourceRows(p), types = runoutByRockTypeRows(p);
  const bool any = !sources.empty() || !types.empty();
  none_->setVisible(!any);
  page_->setVisible(any);
  fill(bySource_, sources);
  fill(byType_, types);
  // Read before the lists are cleared, so that a refresh keeps the user's choice. An empty list
  // reports -1, which becomes 0, the first entry.
  const int keepType = std::max(0, typeChoice_->currentIndex()), keepPoint = std::max(0, pointChoice_->currentIndex());
  {
    // Clearing and filling change the current index, which would run showDesign on half-built
    // lists. The signals stay blocked until the end of this block.
    const QSignalBlocker a(typeChoice_), b(pointChoice_);
    typeChoice_->clear();
    // An inactive draw leaves the list empty. Types are numbered from 1 here, so entry 0 reads
    // "1".
    for (size_t t = 1; t <= p.run.draws.sources.populations.size() && p.run.draws.active; ++t)
      typeChoice_->addItem(QStringLiteral("%1").arg(t));
    pointChoice_->clear();
    for (const PointDesignValues& v : p.design.points)
      pointChoice_->addItem(QStringLiteral("%1 (x = %2 m)").arg(v.point).arg(QString::fromStdString(generalText(v.x))));
    // Limits the kept choice to the new list: index 3 with two entries left becomes 1. An empty
    // list gives -1, no selection, for which showDesign shows no rows.
    typeChoice_->setCurrentIndex(std::min(keepType, typeChoice_->count() - 1));
    pointChoice_->setCurrentIndex(std::min(keepPoint, pointChoice_->count() - 1));
  }
  // Called directly because the blocked signals did not trigger it.
  showDesign();
  if (drawRunoutAgainstMass(p, mass_, massX_, massY_)) {
    massWidget_->show();
  } else {
    // Without a drawing the surfaces are emptied, so that nothing of an earlier run remains; the
    // axis labels are hidden as well.
    mass_.clear();
    massX_.clear(), massY_.clear(), massX_.hideAllLabels(), massY_.hideAllLabels();
  }
  for (PlotWidget* w : {massWidget_, massXWidget_, massYWidget_}) w->refresh();
}

// Fills the design table for the current pair of choices. The result is indexed by type and then
// by point, in the same order as the entries of the two lists.
void frmpopulations::showDesign() {
  const auto byType = designByRockType(project());
  const int t = typeChoice_->currentIndex(), i = pointChoice_->currentIndex();
  std::vector<std::vector<std::string>> rows;
  // Both indexes are checked for -1 and against the data, the type first because the second size
  // is read from its entry. If a check fails, rows stays empty and the table is cleared.
  if (t >= 0 && static_cast<size_t>(t) < byType.size() && i >= 0 && static_cast<size_t>(i) < byType[t].size())
    for (DesignQuantity q : kAllDesignQuantities) {
      std::vector<std::string> row{designQuantityName(q)};
      for (const std::string& cell : designCells(byType[t][static_cast<size_t>(i)], q)) row.push_back(cell);
      rows.push_back(row);
    }
  fill(design_, rows);
  // fill() aligns each cell to the right; the quantity names in the first column are set back to
  // the left.
  if (design_->rowCount() > 0 && design_->item(0, 0))
    for (int r = 0; r < design_->rowCount(); ++r) design_->item(r, 0)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

// Joins the blocks into one list of rows, each block closed by an empty row.
TableRows frmpopulations::tables() {
  TableRows rows = rowsOf(QStringLiteral("Run-out by source"), bySource_);
  rows << rowsOf(QStringLiteral("Run-out by rock type"), byType_);
  // Every rock type at every analysis point, not only the one shown.
  const auto byType = designByRockType(project());
  QStringList header{QString()};
  for (const DesignColumn& c : designColumns()) header << QString::fromLatin1(c.caption).replace(QLatin1Char('\n'), QLatin1Char(' '));
  for (size_t t = 0; t < byType.size(); ++t)
    for (const PointDesignValues& v : byType[t]) {
      // Each pair gets its own title and header row. Two types at three points make six blocks,
      // and t = 0 with point 2 is titled "Rock type 1, analysis point 2".
      rows << QStringList{QStringLiteral("Rock type %1, analysis point %2").arg(t + 1).arg(v.point)} << header;
      for (DesignQuantity q : kAllDesignQuantities) {
        QStringList row{QString::fromLatin1(designQuantityName(q))};
        for (const std::string& cell : designCells(v, q)) row << QString::fromStdString(cell);
        rows << row;
      }
      rows << QStringList{};
    }
  return rows;
}

}  // namespace cragwend::gui
