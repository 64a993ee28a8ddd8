// SPDX-License-Identifier: GPL-3.0-or-later
// The framed white title above a results plot (Label1 of the histogram and
// run-out windows): sized to its text and centred over the plot.
#pragma once

#include <QLabel>

class QLayout;

namespace cragwend::gui {

class TitleLabel : public QLabel {
  Q_OBJECT
 public:
  explicit TitleLabel(QWidget* parent);
  // Sets the caption; an empty caption hides the frame.
  void setCaption(const QString& text);
  // A row that keeps the label centred at its own width.
  QLayout* centredRow();
};

}  // namespace cragwend::gui
