// SPDX-License-Identifier: GPL-3.0-or-later
// An option button shown from an option field of the record ("1" selected).
// A click does not select it by itself: it runs the window's core operation,
// which sets the record, and the button follows the record like every other
// bound field.
#pragma once

#include <QRadioButton>
#include <functional>

#include "model/fields.h"

namespace cragwend {
class ProjectRecord;
}

namespace cragwend::gui {

class FieldOption : public QRadioButton {
  Q_OBJECT
 public:
  FieldOption(ProjectRecord& record, FieldId field, int index, const QString& caption, std::function<void()> onClick,
              QWidget* parent = nullptr);
  ~FieldOption() override;

 signals:
  void doubleClicked();

 protected:
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  void follow();

  ProjectRecord& record_;
  FieldId field_;
  int index_;
  int listener_ = 0;
};

}  // namespace cragwend::gui
