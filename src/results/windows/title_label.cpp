// SPDX-License-Identifier: GPL-3.0-or-later
// Title label; see title_label.h.
#include "results/windows/title_label.h"

#include <QHBoxLayout>

namespace cragwend::gui {

TitleLabel::TitleLabel(QWidget* parent) : QLabel(parent) {
  setObjectName(QStringLiteral("Label1"));
  setAlignment(Qt::AlignCenter);
  // White, framed in black, with room round the text inside the frame.
  setStyleSheet(
      QStringLiteral("QLabel { background: white; color: black; border: 1px solid black;"
                     " padding: 3px 14px; }"));
  QFont f = font();
  f.setPointSizeF(f.pointSizeF() * 1.2);
  f.setBold(true);
  setFont(f);
  QSizePolicy sp(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // Hidden but still taking its height, so the plot below does not jump.
  sp.setRetainSizeWhenHidden(true);
  setSizePolicy(sp);
  setVisible(false);
}

void TitleLabel::setCaption(const QString& text) {
  if (text != this->text()) setText(text);
  setVisible(!text.isEmpty());
}

QLayout* TitleLabel::centredRow() {
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(this);
  row->addStretch(1);
  return row;
}

}  // namespace cragwend::gui
