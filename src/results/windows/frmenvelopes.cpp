// SPDX-License-Identifier: GPL-3.0-or-later
// Envelopes window; see frmenvelopes.h.
#include "results/windows/frmenvelopes.h"

#include <QLabel>
#include <QVBoxLayout>

#include "gui/plot_widget.h"
#include "gui/save_picture.h"
#include "model/project.h"
#include "results/envelope_plot.h"
#include "results/windows/results_layout.h"
#include "results/windows/title_label.h"

namespace cragwend::gui {

namespace {

// Presents four stacked plots with a title and a note, drawn from the project's design data. The
// constructor puts widgets over the four surfaces the window holds itself, registers them for
// saving as a picture and ends with refreshView. That method draws into the surfaces first, then
// lets the result decide which note appears and whether the plots are visible.
const QString kNote = QStringLiteral(
    "Per metre of slope: the largest value that any rock had there (red), and the 95th percentile over the rocks "
    "that reached it, each rock counted with its own largest value (blue).");
const QString kNoRun = QStringLiteral("No run has been made yet: drop the rocks in the run window.");

}  // namespace

frmenvelopes::frmenvelopes(AppContext& ctx, QWidget* parent)
    : DesignWindow(ctx, QStringLiteral("frmenvelopes"), QStringLiteral("Envelopes"), parent) {
  auto* area = new QWidget(this);
  area->setObjectName(QStringLiteral("pictureArea"));
  title_ = new TitleLabel(area);
  title_->setCaption(QStringLiteral("Envelopes Along The Slope"));
  note_ = new QLabel(area);
  note_->setObjectName(QStringLiteral("lblnote"));
  note_->setWordWrap(true);
  note_->setAlignment(Qt::AlignCenter);
  plots_ = {plotWidget(&profile_, "picprofile", area), plotWidget(&energy_, "picenergy", area),
            plotWidget(&velocity_, "picvelocity", area), plotWidget(&height_, "picheight", area)};

  auto* layout = new QVBoxLayout(area);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addLayout(title_->centredRow());
  layout->addWidget(note_);
  // The profile takes a third of the height, each value plot two ninths.
  layout->addWidget(plots_[0], 3);
  // Starts at 1 because plots_[0] already has its share: the stretches add up to 3 + 3 * 2 = 9.
  for (size_t i = 1; i < plots_.size(); ++i) layout->addWidget(plots_[i], 2);
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(area);

  addSavePicture(ctx, PictureLayout{area, {plots_.begin(), plots_.end()}, {title_}});
  // Has to follow the filling of note_ and plots_, which are null until then and are dereferenced
  // by the refresh.
  refreshView();
}

void frmenvelopes::refreshView() {
  // Drawing comes first since its result picks the note and hides all four plots when there is
  // nothing to show.
  drawn_ = drawEnvelopesOn(project().design, EnvelopePanels{profile_, energy_, velocity_, height_});
  note_->setText(drawn_ ? kNote : kNoRun);
  for (PlotWidget* w : plots_) {
    w->setVisible(drawn_);
    w->refresh();
  }
}

}  // namespace cragwend::gui
