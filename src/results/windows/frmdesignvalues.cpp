// SPDX-License-Identifier: GPL-3.0-or-later
// Design values window; see frmdesignvalues.h.
//
// The tables show the same texts as design.csv and nets.csv, so what is
// read here can be found again in the exported files.
#include "results/windows/frmdesignvalues.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QAction>
#include <QFrame>
#include <QHeaderView>
#include <QScrollArea>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "base/number_text.h"
#include "gui/plot_widget.h"
#include "model/project.h"
#include "results/bounce_histogram.h"
#include "results/design_values.h"
#include "results/end_modes.h"
#include "results/net_statistics.h"
#include "results/windows/title_label.h"

namespace cragwend::gui {

namespace {

QString text(const std::string& s) { return QString::fromStdString(s); }

// The captions of a table's columns, from the one list that design.csv and
// nets.csv are written from.
template <class Column>
QStringList captions(const std::vector<Column>& columns) {
  // Line breaks in the captions are kept: the header shows them as separate lines, and fitColumns
  // measures each line by itself.
  QStringList out;
  for (const Column& c : columns) out << QString::fromUtf8(c.caption);
  return out;
}

QTableWidget* table(const char* name, const QStringList& headers, QWidget* parent) {
  auto* t = new QTableWidget(0, static_cast<int>(headers.size()), parent);
  t->setObjectName(QString::fromLatin1(name));
  t->setHorizontalHeaderLabels(headers);
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->setSelectionMode(QAbstractItemView::ContiguousSelection);
  // Columns share the available width by default; buildNets replaces this with fixed widths for
  // its own table.
  t->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  // Rows of one line each, so the table's height can be set from its rows.
  t->setWordWrap(false);
  // Every row has the same fixed height, one text line plus 8 pixels. fitHeight multiplies that
  // height by the number of rows, so rows that could be resized would break its sum.
  t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 8);
  t->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  return t;
}

// The table takes ownership of the new item and deletes the one it replaces, so cells can be
// filled again on each refresh.
void setCell(QTableWidget* t, int row, int column, const QString& s) {
  auto* item = new QTableWidgetItem(s);
  item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  t->setItem(row, column, item);
}

// The columns share the table's width, none narrower than its widest text
// (a caption line or a cell): a column as wide as the widest number could be
// pushed the last ones out of sight on a 1280 pixel screen.
void fitColumns(QTableWidget* t) {
  const QFontMetrics fm = t->fontMetrics();
  // Four digits are the least width, so a table with empty cells and short captions still has
  // usable columns.
  int widest = fm.horizontalAdvance(QStringLiteral("0000"));
  for (int c = 0; c < t->columnCount(); ++c) {
    if (const QTableWidgetItem* h = t->horizontalHeaderItem(c))
      for (const QString& line : h->text().split(QLatin1Char('\n'))) widest = std::max(widest, fm.horizontalAdvance(line));
    for (int r = 0; r < t->rowCount(); ++r)
      if (const QTableWidgetItem* item = t->item(r, c)) widest = std::max(widest, fm.horizontalAdvance(item->text()));
  }
  // One width serves all columns: the widest text plus 10 pixels. With a widest text of 50 pixels,
  // ten columns need 600, and the row captions and the frame come on top in the minimum width
  // below.
  t->horizontalHeader()->setMinimumSectionSize(widest + 10);
  // Never narrower than its columns: the plot beside it gives way first.
  t->setMinimumWidth(t->verticalHeader()->sizeHint().width() + t->columnCount() * (widest + 10) +
                     2 * t->frameWidth() + 4);
}

// The table's height for its rows, so it takes no more room than it needs.
void fitHeight(QTableWidget* t, int minimumRows) {
  // Adds up header, frame, rows and scroll bar. With rows of 24 pixels, 5 rows take 120.
  // minimumRows reserves room for rows the table does not have yet.
  int h = t->horizontalHeader()->sizeHint().height() + 2 * t->frameWidth();
  const int rowHeight = t->verticalHeader()->defaultSectionSize();
  h += std::max(t->rowCount(), minimumRows) * rowHeight;
  // Room for the horizontal scroll bar, which the many columns may need.
  h += t->horizontalScrollBar()->sizeHint().height();
  t->setFixedHeight(h + 2);
}

QLabel* heading(const QString& caption, QWidget* parent) {
  auto* h = new QLabel(caption, parent);
  QFont f = h->font();
  f.setBold(true);
  h->setFont(f);
  return h;
}

}  // namespace

// Builds the widgets once; what they show comes from refreshView, which later refreshes run again.
// The title, the end modes and the notes start as children of the window and are moved to the
// scrolled page once it exists.
frmdesignvalues::frmdesignvalues(AppContext& ctx, QWidget* parent)
    : DesignWindow(ctx, QStringLiteral("frmdesignvalues"), QStringLiteral("Design values"), parent) {
  title_ = new TitleLabel(this);
  title_->setCaption(QStringLiteral("Design Values"));
  endModes_ = new QLabel(this);
  endModes_->setObjectName(QStringLiteral("lblendmodes"));
  endModes_->setWordWrap(true);
  auto* notes = new QLabel(
      QStringLiteral("A sample is a rock: each rock that reached the analysis point gives the largest value it had "
                     "there of each quantity (velocities and spin by their magnitude), so 95% reads as \"95 % of the "
                     "rocks that reached the point\"; Crossings counts every passage, a rock again each time it "
                     "passes back over. Percentiles interpolate linearly between the closest ranks of the sorted "
                     "samples; the standard deviation is that of the sample (divisor n - 1). Bounce height: the "
                     "height of the rock's centre above the slope beneath it. Nets: a rock is caught from upslope "
                     "when it came from the side the rocks start on, from downslope when it came back at the net "
                     "from beyond; it flew over when its path passed above the net's top. Impact height: where the "
                     "rock's centre struck the net, measured along the net from its base."),
      this);
  notes->setObjectName(QStringLiteral("lblnotes"));
  notes->setWordWrap(true);

  // The page scrolls down on a low screen; its width always fits.
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("pagescroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  // Lets the page follow the width of the scroll area instead of keeping a size of its own.
  scroll->setWidgetResizable(true);
  auto* page = new QWidget(scroll);
  title_->setParent(page);
  endModes_->setParent(page);
  notes->setParent(page);
  auto* layout = new QVBoxLayout(page);
  // Scrolled rather than squeezed: nothing on the page is cut down to fit.
  layout->setSizeConstraint(QLayout::SetMinimumSize);
  layout->addLayout(title_->centredRow());
  layout->addWidget(endModes_);
  layout->addWidget(buildValues(page), 0);
  layout->addWidget(buildNets(page), 0);
  layout->addWidget(notes);
  // Takes up the spare height on a tall screen, so the tables and notes stay together at the top.
  layout->addStretch(1);
  scroll->setWidget(page);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroll);
  // The whole tables, not the one cell a table copies by itself.
  QAction* copy = addCopyTable(this, [this] { return tables(); });
  copy->setText(QStringLiteral("&Copy tables"));
  // Both tables offer the same action in their context menu, so copying from either one gives the
  // contents of both.
  for (QTableWidget* t : {values_, nets_}) {
    t->setContextMenuPolicy(Qt::ActionsContextMenu);
    t->addAction(copy);
  }
  // Must come last, as it uses the tabs, tables, labels and histogram made above. The call belongs
  // in this constructor because refreshView is still pure virtual while the base is being
  // constructed.
  refreshView();
}

QWidget* frmdesignvalues::buildValues(QWidget* page) {
  auto* box = new QWidget(page);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(heading(QStringLiteral("Values at the analysis points"), box));
  points_ = new QTabBar(box);
  points_->setObjectName(QStringLiteral("tabpoints"));
  points_->setExpanding(false);
  // Connected while there are no tabs and the table does not exist yet. That works because tabs
  // are added only in refreshView, with signals blocked, so showPoint first runs when everything
  // has been built.
  connect(points_, &QTabBar::currentChanged, this, &frmdesignvalues::showPoint);
  column->addWidget(points_);

  noPoints_ = new QLabel(QStringLiteral("The last run had no analysis points."), box);
  noPoints_->setObjectName(QStringLiteral("lblnopoints"));
  values_ = table("tblvalues", captions(designColumns()), box);
  // The rows are fixed, one per quantity in the order of kAllDesignQuantities. showPoint fills
  // them by the same index, so captions and values stay in step.
  values_->setRowCount(kDesignQuantities);
  QStringList rows;
  for (DesignQuantity q : kAllDesignQuantities) rows << QString::fromLatin1(designQuantityName(q));
  values_->setVerticalHeaderLabels(rows);
  fitHeight(values_, kDesignQuantities);

  auto* histogramColumn = new QVBoxLayout;
  histogramTitle_ = new QLabel(box);
  histogramTitle_->setObjectName(QStringLiteral("lblbouncetitle"));
  histogramTitle_->setAlignment(Qt::AlignCenter);
  // The widget is given the address of bounce_, the member surface that showPoint draws on. A
  // change to that surface is followed by refresh() to bring it to the screen.
  histogram_ = new PlotWidget(&bounce_, box);
  histogram_->setObjectName(QStringLiteral("picbounce"));
  histogram_->setMinimumSize(180, 180);
  histogram_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  histogramColumn->addWidget(histogramTitle_);
  histogramColumn->addWidget(histogram_, 1);

  auto* row = new QHBoxLayout;
  auto* tableColumn = new QVBoxLayout;
  tableColumn->addWidget(noPoints_);
  tableColumn->addWidget(values_);
  tableColumn->addStretch(1);
  // The table gets three parts of the spare width and the histogram one, subject to the table's
  // minimum width from fitColumns.
  row->addLayout(tableColumn, 3);
  row->addLayout(histogramColumn, 1);
  column->addLayout(row, 1);
  return box;
}

QWidget* frmdesignvalues::buildNets(QWidget* page) {
  auto* box = new QWidget(page);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(heading(QStringLiteral("Nets: the rocks that reached each net, and the height along the net above its "
                                           "base and the energy at which they struck it"),
                            box));
  noNets_ = new QLabel(QStringLiteral("The last run had no active nets."), box);
  noNets_->setObjectName(QStringLiteral("lblnonets"));
  // A column per net and a row per figure: some 25 figures side by side
  // would not fit a screen's width.
  nets_ = table("tblnets", {}, box);
  QStringList rows;
  // Row captions come from netColumns, and fillNets writes cell r of netCells into row r, so the
  // two lists must keep the same order.
  for (const NetColumn& c : netColumns()) rows << QString::fromLatin1(c.caption).replace(QLatin1Char('\n'), QLatin1Char(' '));
  nets_->setRowCount(static_cast<int>(rows.size()));
  nets_->setVerticalHeaderLabels(rows);
  // Fixed widths replace the stretching set in table(): fillNets sets each column's width and then
  // sizes the whole table to fit them.
  nets_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  nets_->horizontalHeader()->setStretchLastSection(false);
  column->addWidget(noNets_);
  column->addWidget(nets_, 0, Qt::AlignLeft);
  return box;
}

// Collects the rows to copy from the design record, not from the widgets, so every analysis point
// is included and not just the one whose tab is chosen.
TableRows frmdesignvalues::tables() {
  const DesignRecord& d = project().design;
  TableRows rows;
  // The blank first cell stands above the column of quantity names.
  QStringList header{QString()};
  for (const DesignColumn& c : designColumns()) header << QString::fromLatin1(c.caption).replace(QLatin1Char('\n'), QLatin1Char(' '));
  for (const PointDesignValues& v : d.points) {
    rows << QStringList{QStringLiteral("Analysis Point %1 (x = %2 m)").arg(v.point).arg(text(generalText(v.x)))};
    rows << header;
    for (DesignQuantity q : kAllDesignQuantities) {
      QStringList row{QString::fromLatin1(designQuantityName(q))};
      for (const std::string& cell : designCells(v, q)) row << text(cell);
      rows << row;
    }
    // An empty row separates one block from the next.
    rows << QStringList{};
  }
  if (!d.nets.empty()) {
    rows << QStringList{QStringLiteral("Nets")};
    QStringList nets{QString()};
    // netCells gives one list per net, but the copied table has a column per net. The lists are
    // therefore gathered first and then read across: row r takes cell r of each net.
    std::vector<std::vector<std::string>> cells;
    for (const NetStatistics& n : d.nets) {
      cells.push_back(netCells(n));
      nets << QStringLiteral("Net %1").arg(text(cells.back().empty() ? std::string() : cells.back()[0]));
    }
    rows << nets;
    for (size_t r = 0; r < netColumns().size(); ++r) {
      QStringList row{QString::fromLatin1(netColumns()[r].caption).replace(QLatin1Char('\n'), QLatin1Char(' '))};
      // A net with fewer cells than there are captions gets a blank, so the columns after it do
      // not shift.
      for (const auto& c : cells) row << (r < c.size() ? text(c[r]) : QString());
      rows << row;
    }
  }
  return rows;
}

void frmdesignvalues::refreshView() {
  const DesignRecord& d = project().design;
  endModes_->setText(d.available ? text(std::to_string(d.endModes.rocks) + " rocks in the last run: " +
                                        endModeText(d.endModes) + ".")
                                 : QStringLiteral("No run has been made yet: drop the rocks in the run window."));
  // The tabs are built again for the last run; the chosen point stays chosen.
  const int keep = std::max(0, points_->currentIndex());
  const bool any = !d.points.empty();
  {
    // Removing and adding tabs changes the current one, and each change would call showPoint while
    // the tabs do not yet match the record. The blocker holds until the end of this block.
    const QSignalBlocker quiet(points_);
    while (points_->count() > 0) points_->removeTab(0);
    for (const PointDesignValues& v : d.points)
      points_->addTab(QStringLiteral("Analysis Point %1 (x = %2 m)").arg(v.point).arg(text(generalText(v.x))));
    // The kept index is limited to the tabs there are now: with the fourth tab chosen (index 3)
    // and only two points in the new run, the second (index 1) is selected.
    if (any) points_->setCurrentIndex(std::min(keep, points_->count() - 1));
  }
  points_->setVisible(any);
  points_->setMinimumHeight(any ? points_->sizeHint().height() : 0);
  values_->setVisible(any);
  // Shown only after a run. Before the first one, the line on the end modes already says that
  // there is nothing to show.
  noPoints_->setVisible(d.available && !any);
  // Called directly because the change of tab was blocked above. Without points it gets -1, which
  // empties the table and hides the histogram.
  showPoint(any ? points_->currentIndex() : -1);
  fillNets();
}

void frmdesignvalues::showPoint(int index) {
  const DesignRecord& d = project().design;
  // Any index outside the record's points, -1 included, counts as no point and leads to blank
  // cells. The tab order is the order of d.points, so the tab index can be used directly.
  const bool valid = index >= 0 && index < static_cast<int>(d.points.size());
  const int ncolumns = static_cast<int>(designColumns().size());
  for (int r = 0; r < kDesignQuantities; ++r) {
    const std::vector<std::string> cells =
        valid ? designCells(d.points[static_cast<size_t>(index)], kAllDesignQuantities[static_cast<size_t>(r)])
              : std::vector<std::string>(static_cast<size_t>(ncolumns));
    // Cells are read up to the number of design columns without a check, so designCells must
    // return at least one text per column.
    for (int c = 0; c < ncolumns; ++c) setCell(values_, r, c, text(cells[static_cast<size_t>(c)]));
  }
  fitColumns(values_);
  bool drawn = false;
  if (valid) {
    const PointDesignValues& p = d.points[static_cast<size_t>(index)];
    histogramTitle_->setText(text(bounceHistogramTitle(p.point)));
    drawn = drawBounceHistogramOn(p, bounce_);
    // A valid point may have nothing to draw. Its title then says so, and the empty plot stays
    // visible.
    if (!drawn) histogramTitle_->setText(text(bounceHistogramTitle(p.point)) + QStringLiteral(": no data"));
  } else {
    histogramTitle_->clear();
  }
  // Wipes the surface when nothing was drawn, so the bars and labels of the point shown before do
  // not remain under the new title.
  if (!drawn) {
    bounce_.clear();
    bounce_.hideAllLabels();
  }
  histogram_->setVisible(valid);
  histogram_->refresh();
}

void frmdesignvalues::fillNets() {
  const DesignRecord& d = project().design;
  // Follows the number of nets in the last run; columns left from a run with more nets go away
  // together with their cells.
  nets_->setColumnCount(static_cast<int>(d.nets.size()));
  QStringList headers;
  int column = 0;
  for (const NetStatistics& n : d.nets) {
    const std::vector<std::string> cells = netCells(n);
    // The first cell of a net serves as its number in the column header.
    headers << QStringLiteral("Net %1").arg(text(cells.empty() ? std::string() : cells[0]));
    for (size_t r = 0; r < cells.size(); ++r) setCell(nets_, static_cast<int>(r), column, text(cells[r]));
    ++column;
  }
  nets_->setHorizontalHeaderLabels(headers);
  fitColumns(nets_);
  // Relies on fitColumns having just set the minimum section size, so it has to come after that
  // call. With a widest text of 70 pixels the minimum is 80 and each net's column becomes 100.
  const int netWidth = nets_->horizontalHeader()->minimumSectionSize() + 20;
  for (int c = 0; c < nets_->columnCount(); ++c) nets_->setColumnWidth(c, netWidth);
  // Fixes the width at exactly the columns plus row captions and frame, replacing the minimum
  // width from fitColumns. Three columns of 100 pixels take 300 before those additions.
  nets_->setFixedWidth(nets_->verticalHeader()->sizeHint().width() + nets_->columnCount() * netWidth +
                       2 * nets_->frameWidth() + 2);
  const bool any = !d.nets.empty();
  nets_->setVisible(any);
  // As with the points, the note on missing nets appears only when a run has been made.
  noNets_->setVisible(d.available && !any);
  fitHeight(nets_, nets_->rowCount());
}

}  // namespace cragwend::gui
