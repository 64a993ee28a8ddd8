// SPDX-License-Identifier: GPL-3.0-or-later
// Histogram buttons; see frmouputtoolbar.h.
#include "results/windows/frmouputtoolbar.h"

#include <QGridLayout>
#include <QLayout>
#include <QLabel>
#include <algorithm>

#include "gui/picture_button.h"
#include "model/project.h"
#include "results/histogram.h"
#include "results/windows/histogram_pictures.h"

namespace cragwend::gui {

namespace {

// Lays out one picture button per quantity and analysis point and turns the release of a button
// into a drawn histogram. The constructor looks up the member for each row and point and stores
// its button in an array, which button() reads back with numbers from 1. histogramButton draws
// into the project, shows the histogram window if that succeeded and then refreshes the views.
// refreshView hides the columns beyond the last run's points and fits the window to the rest.
constexpr int kButtonSide = 40;  // logical pixels

// Index 0 is grid row 1. kRowNames has to keep the same order, or a heading would stand beside the
// buttons of another quantity.
constexpr std::array<Quantity, 5> kRowQuantities{Quantity::Vertical, Quantity::Horizontal, Quantity::Angular,
                                                 Quantity::Absolute, Quantity::Energy};
// Short row headings; the buttons' tooltips give the full titles.
constexpr std::array<const char*, 5> kRowNames{"Vertical", "Horizontal", "Angular", "Absolute", "Energy"};

QLabel* smallLabel(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  QFont f = l->font();
  f.setPointSizeF(f.pointSizeF() * 0.85);
  l->setFont(f);
  return l;
}

}  // namespace

frmouputtoolbar::frmouputtoolbar(AppContext& ctx, QWidget* parent)
    : ChildWindow(ctx, Window::frmouputtoolbar, QStringLiteral("Output Histograms"), parent) {
  // A floating palette over the main window that stays where it is put.
  setWindowFlags(Qt::Tool);
  auto* grid = new QGridLayout(this);
  grid->setSpacing(3);
  grid->setContentsMargins(8, 8, 8, 8);
  for (int point = 1; point <= 5; ++point) {
    QLabel* l = smallLabel(QStringLiteral("Point %1").arg(point), this);
    pointLabels_[static_cast<size_t>(point - 1)] = l;
    grid->addWidget(l, 0, point, Qt::AlignCenter);
  }
  for (int row = 1; row <= 5; ++row) {
    const Quantity q = kRowQuantities[static_cast<size_t>(row - 1)];
    grid->addWidget(smallLabel(QString::fromLatin1(kRowNames[static_cast<size_t>(row - 1)]), this), row, 0,
                    Qt::AlignRight | Qt::AlignVCenter);
    for (int point = 1; point <= 5; ++point) {
      // Relies on a member existing for each of these quantities at points 1 to 5.
      const HistogramMember& m = *histogramMember(q, point);
      auto* b = new PictureButton(QString::fromLatin1(m.button), QString::fromLatin1(m.pressed),
                                  histogramButtonPicture(m), kButtonSide, this);
      b->setObjectName(QStringLiteral("button_%1").arg(QLatin1String(m.button)));
      b->setToolTip(QString::fromLatin1(m.title));
      // The lambda holds a reference to the member, not a copy, so the member must outlive the
      // button.
      connect(b, &PictureButton::released, this, [this, &m](Qt::MouseButton) { histogramButton(m); });
      grid->addWidget(b, row, point);
      buttons_[static_cast<size_t>(row - 1)][static_cast<size_t>(point - 1)] = b;
    }
  }
  refreshView();
}

void frmouputtoolbar::refreshView() {
  // Buttons of points the last run did not have would draw nothing.
  const int points = histogramPoints(project().summary);
  for (int point = 1; point <= 5; ++point) {
    // The first column stays even without a run: 0 points give max(0, 1) = 1, while 3 points hide
    // columns 4 and 5.
    const bool used = point <= std::max(points, 1);
    pointLabels_[static_cast<size_t>(point - 1)]->setVisible(used);
    for (int row = 1; row <= 5; ++row) button(row, point)->setVisible(used);
  }
  // The layout has to take in the changed visibility before its size hint is used for the fixed
  // size.
  layout()->activate();
  setFixedSize(sizeHint());
}

PictureButton* frmouputtoolbar::button(int row, int point) const {
  // Numbers outside 1 to 5 give null instead of reading past the array.
  if (row < 1 || row > 5 || point < 1 || point > 5) return nullptr;
  return buttons_[static_cast<size_t>(row - 1)][static_cast<size_t>(point - 1)];
}

void frmouputtoolbar::histogramButton(const HistogramMember& m) {
  const bool drawn = drawHistogram(project(), m.quantity, m.point);
  if (drawn) context().showWindow(Window::frmhisto1);
  // A histogram that stops after setting its title still changes frmhisto1.
  context().refreshViews();
}

}  // namespace cragwend::gui
