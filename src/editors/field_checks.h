// SPDX-License-Identifier: GPL-3.0-or-later
// Checks the editors' OK and input gathering share: whether a field's text
// is wholly a number (not "0,6", "abc" or "12abc", which the field value
// rule would read as 0, 0 and 12), and the words that name a field to the
// user: its editor, its row and its column.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/verdict.h"
#include "model/fields.h"

namespace cragwend {

class ProjectRecord;

enum class NumberForm {
  Empty,         // nothing but blanks: reads as 0, as an empty field always has
  Number,        // wholly one decimal number
  DecimalComma,  // a number with a comma where the point belongs ("0,6")
  NotNumber,     // anything else ("abc", "12abc", "1.2.3")
};

NumberForm numberForm(std::string_view text);

// "Restitution Co-efficients, region 3, column "en"": where field f at
// index i is, in the words of its window.
std::string fieldPlace(FieldId f, int i);

// Empty when the text of field f at index i is empty or wholly a number;
// otherwise a refusal naming the field: the editor's own message for the
// field, then the place and the text, and for a decimal comma a line of its
// own saying to use a point.
std::optional<Verdict> notNumberRefusal(const ProjectRecord& r, FieldId f, int i, const std::string& ownMessage);

// A refusal with the editor's message that names field f at index i.
Verdict refuseField(const std::string& message, FieldId f, int i);

}  // namespace cragwend
