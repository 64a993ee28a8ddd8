// SPDX-License-Identifier: GPL-3.0-or-later
// A text field bound to one field of the project record: shows its text,
// writes every edit back, and follows the record when the program sets the
// text (the file reader, a button), so typing and setting raise the same
// change handling.
#pragma once

#include <QCheckBox>
#include <QLineEdit>

#include "model/fields.h"

namespace cragwend {
class ProjectRecord;
}

namespace cragwend::gui {

class FieldEdit : public QLineEdit {
  Q_OBJECT
 public:
  FieldEdit(ProjectRecord& record, FieldId field, int index = 1, QWidget* parent = nullptr);
  ~FieldEdit() override;
  FieldId field() const { return field_; }
  int index() const { return index_; }
  // A row past the ones in use shows "0" as blank (the file writes 0 into
  // every empty row); the record keeps its text.
  void setBlankWhenZero(bool on);

 protected:
  // Undo and redo are the project's (Edit menu), across every field, not
  // the field's own.
  bool event(QEvent* e) override;

 private:
  ProjectRecord& record_;
  FieldId field_;
  int index_;
  int listener_ = 0;
  bool writing_ = false;
  bool blankZero_ = false;
  QString shown() const;
};

// A check box bound to a check field of the record ("1" ticked, "0" not).
class FieldCheck : public QCheckBox {
  Q_OBJECT
 public:
  FieldCheck(ProjectRecord& record, FieldId field, int index, const QString& caption, QWidget* parent = nullptr);
  ~FieldCheck() override;

 private:
  ProjectRecord& record_;
  FieldId field_;
  int index_;
  int listener_ = 0;
};

}  // namespace cragwend::gui
