// SPDX-License-Identifier: GPL-3.0-or-later
// The project record: the texts of every editor field, the single source of
// truth for a project's inputs. Windows show these texts and write edits
// back; the file reader and the program's own changes go through the same
// setText, so every change raises the same notification.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/fields.h"

namespace cragwend {

class ProjectRecord {
 public:
  using Listener = std::function<void(FieldId, int index)>;

  ProjectRecord();

  // Text of field f at index i (1-based). An index outside 1..count reads "".
  const std::string& text(FieldId f, int i = 1) const;
  // Sets the text; when it differs from the current one, every listener is
  // told, in the order they were added. Returns false for an invalid index.
  bool setText(FieldId f, int i, std::string_view text);
  bool setText(FieldId f, std::string_view text) { return setText(f, 1, text); }

  // Field value (leading-number reading) of a field.
  double value(FieldId f, int i = 1) const;
  // Check boxes and option buttons hold "1" when ticked or selected.
  bool checked(FieldId f, int i = 1) const { return text(f, i) == "1"; }
  bool setChecked(FieldId f, int i, bool on) { return setText(f, i, on ? "1" : "0"); }

  // Puts every field of one window back to its default text (raising the
  // change notification for each text that changes).
  void resetWindow(Window w);

  int addListener(Listener listener);
  void removeListener(int handle);

  // Looks up a field by its window's name and its own name ("frmnets",
  // "netcheck"). The option boxes of frmrocktypes are one field, "Optionbox",
  // whose index is the option number.
  static std::optional<FieldId> find(std::string_view window, std::string_view name);
  static std::string defaultText(FieldId f, int i);

  // Items of the record that are not field texts.
  std::array<float, 31> xrockdraw{};  // user-drawn polygon, entries 1..30
  std::array<float, 31> yrockdraw{};
  std::int16_t rockloopclosed = 0;   // 1 once the user-drawn polygon is closed
  std::int16_t nanalysis = 0;        // analysis points in use, 0..5

 private:
  std::vector<std::vector<std::string>> texts_;  // [field][index], index 0 unused
  std::vector<std::pair<int, Listener>> listeners_;
  int nextHandle_ = 1;
};

}  // namespace cragwend
