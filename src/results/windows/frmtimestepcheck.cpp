// SPDX-License-Identifier: GPL-3.0-or-later
// Time-step check window; see frmtimestepcheck.h.
#include "results/windows/frmtimestepcheck.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/number_text.h"
#include "gui/table_copy.h"
#include "model/project.h"
#include "results/timestep_check.h"
#include "results/windows/title_label.h"

namespace cragwend::gui {

namespace {

// Shows the project's stored time-step check as a summary sentence, a verdict and a table with the
// moved values marked. The constructor builds the widgets once and ends in refreshView, which
// reads the check again and rebuilds the rows from nothing. Ticking the check box takes the same
// path, so the filter is applied while rows are added, not by hiding them. Copying reads the table
// back as it stands, so it yields the filtered rows under the current headings.
QString text(const std::string& s) { return QString::fromStdString(s); }

// The order here is the order of the heading lists and of the shown array in refreshView, so all
// must change together. kColumns stays last so that its value, 5, is the number of columns.
enum Column { Name, Unit, AtDt, AtHalfDt, Difference, kColumns };

}  // namespace

frmtimestepcheck::frmtimestepcheck(AppContext& ctx, QWidget* parent)
    : DesignWindow(ctx, QStringLiteral("frmtimestepcheck"), QStringLiteral("Time-step check"), parent) {
  title_ = new TitleLabel(this);
  title_->setCaption(QStringLiteral("Time-step Check"));
  summary_ = new QLabel(this);
  summary_->setObjectName(QStringLiteral("lblsummary"));
  summary_->setWordWrap(true);
  summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  warning_ = new QLabel(this);
  warning_->setObjectName(QStringLiteral("lblwarning"));
  warning_->setWordWrap(true);
  warning_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  only_ = new QCheckBox(QStringLiteral("&95th percentiles only"), this);
  only_->setObjectName(QStringLiteral("chkonlyp95"));
  connect(only_, &QCheckBox::toggled, this, &frmtimestepcheck::refreshView);

  values_ = new QTableWidget(0, kColumns, this);
  values_->setObjectName(QStringLiteral("tblcheck"));
  values_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  values_->setSelectionMode(QAbstractItemView::ContiguousSelection);
  values_->verticalHeader()->hide();
  values_->setWordWrap(false);
  values_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  values_->verticalHeader()->setDefaultSectionSize(values_->fontMetrics().height() + 8);
  values_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // Must follow the call above, which sets every column and would otherwise undo the stretch of
  // this one.
  values_->horizontalHeader()->setSectionResizeMode(Name, QHeaderView::Stretch);
  // The headings are read without a null test, which holds because both branches of refreshView
  // set all five labels and the constructor calls it. A cell without an item is copied as empty
  // text, keeping the columns aligned.
  addCopyTable(values_, [this] {
    TableRows rows;
    QStringList head;
    for (int c = 0; c < kColumns; ++c) head << values_->horizontalHeaderItem(c)->text();
    rows << head;
    for (int r = 0; r < values_->rowCount(); ++r) {
      QStringList row;
      for (int c = 0; c < kColumns; ++c) row << (values_->item(r, c) ? values_->item(r, c)->text() : QString());
      rows << row;
    }
    return rows;
  });

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(title_->centredRow());
  layout->addWidget(summary_);
  layout->addWidget(warning_);
  layout->addWidget(only_);
  layout->addWidget(values_, 1);
  // Comes last because refreshView uses the labels, the check box and the table.
  refreshView();
}

void frmtimestepcheck::refreshView() {
  const TimestepCheck& c = project().design.timestepCheck;
  // Rows are appended below, so without this each refresh or toggle would repeat them. It also
  // deletes the old items and leaves the table empty when there is no check.
  values_->setRowCount(0);
  if (!c.available) {
    summary_->setText(
        QStringLiteral("No time-step check belongs to the last run. Tick \"Check the time step after "
                       "the run\" in Options > Advanced and drop the rocks: the same rocks are then "
                       "dropped again at half the Time Increment and every design value is compared."));
    warning_->clear();
    warning_->hide();
    values_->setHorizontalHeaderLabels({QStringLiteral("Value"), QStringLiteral("Unit"), QStringLiteral("At dt"),
                                        QStringLiteral("At dt / 2"), QStringLiteral("Difference (%)")});
    return;
  }
  std::string line = timestepCheckLine(c);
  if (!line.empty()) line[0] = 'T';  // "the same 40 rocks ..." begins the sentence
  summary_->setText(text(line));
  const bool warns = !movedPercentiles(c).empty();
  // The first few named; the table marks them all.
  warning_->setText(text(timestepVerdict(c, 3) + (warns ? " The rows of the moved percentiles are marked." : "")));
  // The empty style sheet clears the red left by an earlier refresh whose check did warn.
  warning_->setStyleSheet(warns ? QStringLiteral("QLabel { color: #b00000; font-weight: bold; }") : QString());
  warning_->show();
  values_->setHorizontalHeaderLabels({QStringLiteral("Value"), QStringLiteral("Unit"),
                                      text("At " + generalText(c.dt) + " s"),
                                      text("At " + generalText(c.halfDt) + " s"), QStringLiteral("Difference (%)")});
  for (const TimestepValue& v : c.values) {
    if (only_->isChecked() && v.statistic != "p95") continue;
    // Cells 6, 7 and 8 are the two values and their difference, so the vector must hold at least
    // nine entries; the indexing is not checked.
    const std::vector<std::string> cells = timestepCells(v);
    // The row count before the insertion is the index of the new last row: with two rows present,
    // the new one is row 2.
    const int row = values_->rowCount();
    values_->insertRow(row);
    const QString shown[kColumns] = {text(timestepValueName(v)), text(v.unit), text(cells[6]), text(cells[7]),
                                     text(cells[8])};
    // Decided once per value, so the whole row is marked, not just the difference.
    const bool moved = overLimit(v);
    for (int col = 0; col < kColumns; ++col) {
      auto* item = new QTableWidgetItem(shown[col]);
      item->setTextAlignment((col == Name ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
      if (moved) {
        item->setBackground(QColor(255, 221, 221));
        QFont f = item->font();
        f.setBold(true);
        item->setFont(f);
      }
      // The table takes ownership of the item.
      values_->setItem(row, col, item);
    }
  }
}

}  // namespace cragwend::gui
