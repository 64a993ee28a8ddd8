// SPDX-License-Identifier: GPL-3.0-or-later
// Field checks shared by the editors' OK and gathering; see field_checks.h.
#include "editors/field_checks.h"

#include "base/number_text.h"
#include "model/project_record.h"

namespace cragwend {

namespace {

// Ties one field id to the words a refusal uses for it. fieldPlace scans the table of these and
// takes the first entry whose id matches, so a field needs one entry here to be named in its
// window's own terms.
struct FieldWords {
  FieldId field;
  const char* editor;  // the window's caption
  const char* row;     // what a row is called, "" for a single field
  const char* column;  // the column header or the label beside the field
};

// Every number field an engineer types, in the words of its window.
const FieldWords kWords[] = {
    {field::frmcoordinates::Text1, "Slope Co-ordinates", "row", "X Co-ordinate (m)"},
    {field::frmcoordinates::Text2, "Slope Co-ordinates", "row", "Y Co-ordinate (m)"},
    {field::frmcoefficients::Text1, "Restitution Co-efficients", "region", "en"},
    {field::frmcoefficients::Text4, "Restitution Co-efficients", "region", "Dev.+/- of en"},
    {field::frmcoefficients::Text2, "Restitution Co-efficients", "region", "et"},
    {field::frmcoefficients::Text5, "Restitution Co-efficients", "region", "Dev.+/- of et"},
    {field::frmcoefficients2::Text1, "Rolling and sliding co-efficients", "region", "Rolling Resistance"},
    {field::frmcoefficients2::Text4, "Rolling and sliding co-efficients", "region", "Dev.+/- of Rolling Resistance"},
    {field::frmcoefficients2::Text3, "Rolling and sliding co-efficients", "region", "Friction"},
    {field::frmcoefficients2::text6, "Rolling and sliding co-efficients", "region", "Dev. +/- of Friction"},
    {field::frmcoefficients2::Text2, "Rolling and sliding co-efficients", "region", "Ledge Dev.+/-"},
    {field::frmrocktypes::Text1, "Rock Shape", "", "Thickness"},
    {field::frmrocktypes::Text5, "Rock Shape", "", "Density"},
    {field::frmstartposition::Text5, "Starting position and velocities", "", "xinitial"},
    {field::frmstartposition::Text6, "Starting position and velocities", "", "yinitial"},
    {field::frmstartposition::Text7, "Starting position and velocities", "", "Horizontal Velocity m/s"},
    {field::frmstartposition::Text8, "Starting position and velocities", "", "Vertical Velocities m/s"},
    {field::frmstartposition::Text10, "Starting position and velocities", "", "Angular Velocity rad/s"},
    {field::frmanalysispoints::Text1, "Analysis Points", "analysis point", "x Co-ordinate (m)"},
    {field::frmnets::xnetbottom, "Cragwend Nets", "net", "Base of Net x (m)"},
    {field::frmnets::ynetbottom, "Cragwend Nets", "net", "Base of Net y (m)"},
    {field::frmnets::xnettopco, "Cragwend Nets", "net", "Top of Net x (m)"},
    {field::frmnets::ynettopco, "Cragwend Nets", "net", "Top of Net y (m)"},
    {field::frmnets::capacity, "Cragwend Nets", "net", "Total Net Capacity (KJ)"},
    {field::frmadvanced::Text9, "Advanced Options", "", "Time Increment"},
    {field::frmadvanced::Text12, "Advanced Options", "", "Max Array Size"},
    {field::frmadvanced::Text11, "Advanced Options", "", "en rock"},
    {field::frmadvanced::Text23, "Advanced Options", "", "et rock"},
    {field::frmadvanced::Text1, "Advanced Options", "", "Normal Velocity (m/s) for Bouncing"},
    {field::frmadvanced::Text2, "Advanced Options", "", "Tangential Velocity (m/s) for Bouncing"},
    {field::frmadvanced::Text3, "Advanced Options", "", "Angular Velocity (rad/s) for Bouncing"},
    {field::frmadvanced::Text4, "Advanced Options", "", "Normal Velocity (m/s) for Rolling"},
    {field::frmadvanced::Text5, "Advanced Options", "", "Tangential Velocity (m/s) for Rolling"},
    {field::frmadvanced::Text6, "Advanced Options", "", "Angular velocity (rad/s) for Rolling"},
    {field::frmadvanced::Text7, "Advanced Options", "", "Normal Velocity (m/s) for Sliding"},
    {field::frmadvanced::Text8, "Advanced Options", "", "Tangential Velocity (m/s) for Sliding"},
    {field::frmadvanced::Text10, "Advanced Options", "", "Angular velocity (rad/s) for Sliding"},
    {field::frmadvanced::txtseed, "Advanced Options", "", "Random seed"},
    {field::Form1::Text24, "Cragwend Trajectory Paths", "", "NIT"},
};

// Indexed by i - 1 for the four 1-based dimension fields; fieldPlace checks the range 1 to 4
// before it reads here.
const char* const kDimensions[] = {"a", "b", "c", "h"};

// Compares against the ASCII range, so the answer does not depend on the locale and a negative
// char is simply not a digit.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Sorts the text by elimination: blanks first, then a plain number, then a number spoilt only by
// its comma, and whatever remains is NotNumber. "0,6" ends as DecimalComma, "12abc" and "1,2,3" as
// NotNumber.
NumberForm numberForm(std::string_view text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return NumberForm::Empty;
  // Tried before the comma test, so text that already parses whole is never reported as a comma
  // mistake.
  if (strictNumber(text)) return NumberForm::Number;
  // One comma between digits (or before them), the rest a number once the
  // comma is a point: a decimal comma.
  const size_t comma = text.find(',');
  // A second comma rules the text out, and so does a comma with no digit after it: "5," is
  // NotNumber. The length test comes before the index, so a trailing comma does not read past the
  // end of the view.
  if (comma != std::string_view::npos && text.find(',', comma + 1) == std::string_view::npos &&
      comma + 1 < text.size() && isDigit(text[comma + 1])) {
    // Works on a copy because the view cannot be written through.
    std::string pointed(text);
    pointed[comma] = '.';
    // The swapped text must still parse as a whole: "1.2,3" turns into "1.2.3" and falls through
    // to NotNumber.
    if (strictNumber(pointed)) return NumberForm::DecimalComma;
  }
  return NumberForm::NotNumber;
}

// Looks for the field in three places: the rock dimensions, which have a letter for each index,
// then kWords, then the field's technical name. Frmcoefficients Text1 at 3 gives: Restitution
// Co-efficients, region 3, "en".
std::string fieldPlace(FieldId f, int i) {
  if (f == field::frmrocktypes::text && i >= 1 && i <= 4)
    return std::string("Rock Shape, dimension \"") + kDimensions[i - 1] + "\"";
  for (const FieldWords& w : kWords) {
    if (!(w.field == f)) continue;
    std::string place = w.editor;
    // An empty row word marks a field that stands alone in its window, so the index is left out of
    // the text.
    if (*w.row) place += std::string(", ") + w.row + " " + std::to_string(i);
    return place + ", \"" + w.column + "\"";
  }
  // Fallback for fields without an entry in kWords: window name, a point, field name, and the
  // index in brackets only when the field has more than one element.
  const FieldInfo& info = fieldInfo(f);
  return std::string(info.windowName) + "." + info.name + (info.count > 1 ? "(" + std::to_string(i) + ")" : "");
}

// Returns a value only on failure, so a caller can test and return it in one statement, as okNets
// does for each field of a net.
std::optional<Verdict> notNumberRefusal(const ProjectRecord& r, FieldId f, int i, const std::string& ownMessage) {
  const std::string& text = r.text(f, i);
  const NumberForm form = numberForm(text);
  // Blank text passes here as 0; an editor that requires a value has to check for that itself.
  if (form == NumberForm::Empty || form == NumberForm::Number) return std::nullopt;
  // Three parts on separate lines: the editor's sentence, the place with the text exactly as
  // typed, and the advice on the separator when a comma is the only problem.
  std::string message = ownMessage + "\n" + fieldPlace(f, i) + ": \"" + text + "\" is not a number";
  if (form == NumberForm::DecimalComma) message += "\nUse a point as the decimal separator";
  return refuseField(message, f, i);
}

Verdict refuseField(const std::string& message, FieldId f, int i) {
  Verdict v = Verdict::refuse(message);
  // Attaches the field's id and index to the verdict beside the message, so the refusal carries
  // its field as data and not only as words.
  v.about(f.id, i);
  return v;
}

}  // namespace cragwend
