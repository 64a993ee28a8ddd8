// SPDX-License-Identifier: GPL-3.0-or-later
// The answer of an editor operation: done (the group is confirmed, or the
// window may be shown), or refused with the message the user is to see. A
// silent failure is a refusal without a message.
#pragma once

#include <string>

#include "base/host.h"

namespace cragwend {

struct Verdict {
  bool done = false;
  Message message;  // empty text: nothing to show
  // The one field a refusal is about, when there is one: the value of its
  // FieldId and its index (1-based); the window then gives it the focus.
  // field is -1 when the refusal names no single field.
  int field = -1;
  int fieldIndex = 0;

  static Verdict ok() { return Verdict{true, {}}; }
  static Verdict silent() { return Verdict{false, {}}; }
  static Verdict refuse(std::string text, std::string title = {}, bool information = false) {
    return Verdict{false, Message{std::move(text), std::move(title), information}};
  }
  bool hasMessage() const { return !message.text.empty(); }
  bool namesField() const { return field >= 0; }
  // The refusal, naming field `id` at index.
  Verdict& about(int id, int index) {
    field = id;
    fieldIndex = index;
    return *this;
  }
};

// Shows the verdict's message, if any, through the host.
inline void show(Host& host, const Verdict& v) {
  if (v.hasMessage()) host.message(v.message);
}

}  // namespace cragwend
