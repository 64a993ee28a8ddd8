// SPDX-License-Identifier: GPL-3.0-or-later
// Record-bound fields; see field_edit.h.
#include "gui/field_edit.h"

#include <QKeyEvent>
#include <QKeySequence>

#include "model/project_record.h"

namespace cragwend::gui {

FieldEdit::FieldEdit(ProjectRecord& record, FieldId field, int index, QWidget* parent)
    : QLineEdit(parent), record_(record), field_(field), index_(index) {
  setText(shown());
  // Qt emits textEdited for typing but not for setText, so text the listener puts in is never
  // written back to the record.
  connect(this, &QLineEdit::textEdited, this, [this](const QString& t) {
    // While this is set the listener skips the field's own change; otherwise, with blank zeros on,
    // a typed "0" would vanish under the user.
    writing_ = true;
    record_.setText(field_, index_, t.toStdString());
    writing_ = false;
  });
  listener_ = record_.addListener([this](FieldId f, int i) {
    if (writing_ || !(f == field_) || i != index_) return;
    const QString t = shown();
    if (text() != t) setText(t);
  });
}

QString FieldEdit::shown() const {
  const std::string& t = record_.text(field_, index_);
  // Only the exact text "0" is blanked; "0.0" still shows.
  return blankZero_ && t == "0" ? QString() : QString::fromStdString(t);
}

void FieldEdit::setBlankWhenZero(bool on) {
  if (blankZero_ == on) return;
  blankZero_ = on;
  // A field with the focus keeps its text, so the user's entry does not change mid-edit.
  if (text() != shown() && !hasFocus()) setText(shown());
}

// The listener captures this, so it must go before the field does, and the record must outlive the
// field.
FieldEdit::~FieldEdit() { record_.removeListener(listener_); }

bool FieldEdit::event(QEvent* e) {
  if (e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->matches(QKeySequence::Undo) || k->matches(QKeySequence::Redo) ||
        (k->key() == Qt::Key_Y && k->modifiers() == Qt::ControlModifier)) {
      // Left to the shortcut of the window's Edit menu.
      e->ignore();
      // An unaccepted ShortcutOverride lets Qt try the key as a shortcut, and QLineEdit never sees
      // it.
      return false;
    }
  }
  return QLineEdit::event(e);
}

FieldCheck::FieldCheck(ProjectRecord& record, FieldId field, int index, const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent), record_(record), field_(field), index_(index) {
  setChecked(record_.checked(field_, index_));
  connect(this, &QCheckBox::toggled, this, [this](bool on) {
    // The comparison ends the loop: a record change ticks the box, toggled fires, and the record
    // already agrees.
    if (record_.checked(field_, index_) != on) record_.setChecked(field_, index_, on);
  });
  listener_ = record_.addListener([this](FieldId f, int i) {
    if (!(f == field_) || i != index_) return;
    const bool on = record_.checked(field_, index_);
    if (isChecked() != on) setChecked(on);
  });
}

FieldCheck::~FieldCheck() { record_.removeListener(listener_); }

}  // namespace cragwend::gui
