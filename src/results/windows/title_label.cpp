// Title label; see title_label.h.
#include "results/windows/title_label.h"

#include <QHBoxLayout>

namespace cragwend::gui {

TitleLabel::TitleLabel(QWidget* parent) : QLabel(parent) {
  setObjectName(QStringLiteral("Label1"));
  setAlignment(Qt::AlignCenter);
  setFrameShape(QFrame::Box);
  setLineWidth(1);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  pal.setColor(QPalette::WindowText, Qt::black);
  setPalette(pal);
  QFont f = font();
  f.setPointSizeF(f.pointSizeF() * 1.2);
  f.setBold(true);
  setFont(f);
  setContentsMargins(12, 4, 12, 4);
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
