// SPDX-License-Identifier: GPL-3.0-or-later
// Messages shared by the writer and the reader of the record layout.
#include "files/project_layout.h"

#include "base/number_text.h"

namespace cragwend {

namespace {

std::string itemName(const IntegerRule& rule) {
  std::string name = rule.name;
  // Array items count from 1, so index 3 gives "datastatus(3)".
  if (rule.index > 0) name += "(" + std::to_string(rule.index) + ")";
  return name;
}

}  // namespace

std::string integerRuleBroken(const IntegerRule& rule, double value) {
  // A completeness flag ignores lo and hi: datastatus carries 0 to 10, yet 5 is refused. Other
  // rules include both ends, and a NaN fails either test.
  const bool kept = rule.completeness ? (value == 0 || value == kRecheck || value == kConfirmed)
                                      : (value >= rule.lo && value <= rule.hi);
  if (kept) return {};
  std::string text = itemName(rule) + " is " + generalText(value);
  if (rule.completeness) return text + ", not 0, 2 or 10";
  return text + ", outside " + std::to_string(rule.lo) + " to " + std::to_string(rule.hi);
}

std::string fieldLabel(FieldId f, int i) {
  const FieldInfo& info = fieldInfo(f);
  std::string label = std::string(info.windowName) + " " + info.name;
  // The walk passes 1 even for a field that stands alone, so the count decides, not i.
  if (info.count > 1) label += "(" + std::to_string(i) + ")";
  return label;
}

}  // namespace cragwend
