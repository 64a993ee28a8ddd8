// SPDX-License-Identifier: GPL-3.0-or-later
// Record-bound option button; see field_option.h.
#include "editors/windows/field_option.h"

#include <QMouseEvent>

#include "model/project_record.h"

namespace cragwend::gui {

FieldOption::FieldOption(ProjectRecord& record, FieldId field, int index, const QString& caption,
                         std::function<void()> onClick, QWidget* parent)
    : QRadioButton(caption, parent), record_(record), field_(field), index_(index) {
  // The record, not the button group, decides which option is selected.
  setAutoExclusive(false);
  follow();
  connect(this, &QRadioButton::clicked, this, [this, onClick] {
    if (onClick) onClick();
    follow();  // a click on a selected option must not clear it
  });
  listener_ = record_.addListener([this](FieldId f, int i) {
    if (f == field_ && i == index_) follow();
  });
}

FieldOption::~FieldOption() { record_.removeListener(listener_); }

void FieldOption::follow() {
  const bool on = record_.checked(field_, index_);
  if (isChecked() != on) setChecked(on);
}

void FieldOption::mouseDoubleClickEvent(QMouseEvent* e) {
  QRadioButton::mouseDoubleClickEvent(e);
  if (e->button() == Qt::LeftButton) emit doubleClicked();
}

}  // namespace cragwend::gui
