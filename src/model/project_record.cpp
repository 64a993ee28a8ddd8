// SPDX-License-Identifier: GPL-3.0-or-later
// Field table with default texts, and the project record's storage and
// change notification.
#include "model/project_record.h"

#include <cassert>
#include <cstdlib>

#include "base/number_text.h"

namespace cragwend {

namespace {

using W = Window;
using K = FieldKind;

// Indexed by FieldId::id; the order must match fields.h.
const FieldInfo kFields[kFieldCount] = {
    {W::frmcoordinates, "frmcoordinates", "Text1", 50, K::Text},
    {W::frmcoordinates, "frmcoordinates", "Text2", 50, K::Text},
    {W::frmcoefficients, "frmcoefficients", "Text1", 50, K::Text},
    {W::frmcoefficients, "frmcoefficients", "Text2", 50, K::Text},
    {W::frmcoefficients, "frmcoefficients", "Text4", 50, K::Text},
    {W::frmcoefficients, "frmcoefficients", "Text5", 50, K::Text},
    {W::frmcoefficients2, "frmcoefficients2", "Text1", 50, K::Text},
    {W::frmcoefficients2, "frmcoefficients2", "Text4", 50, K::Text},
    {W::frmcoefficients2, "frmcoefficients2", "Text3", 50, K::Text},
    {W::frmcoefficients2, "frmcoefficients2", "text6", 50, K::Text},
    {W::frmcoefficients2, "frmcoefficients2", "Text2", 50, K::Text},
    {W::frmrocktypes, "frmrocktypes", "Text5", 1, K::Text},
    {W::frmrocktypes, "frmrocktypes", "Text1", 1, K::Text},
    {W::frmrocktypes, "frmrocktypes", "text", 4, K::Text},
    {W::frmrocktypes, "frmrocktypes", "Optionbox", 14, K::Option},
    {W::frmstartposition, "frmstartposition", "Text5", 1, K::Text},
    {W::frmstartposition, "frmstartposition", "Text6", 1, K::Text},
    {W::frmstartposition, "frmstartposition", "Text7", 1, K::Text},
    {W::frmstartposition, "frmstartposition", "Text8", 1, K::Text},
    {W::frmstartposition, "frmstartposition", "Text10", 1, K::Text},
    {W::frmstartposition, "frmstartposition", "Text1", 1, K::Text},
    {W::frmanalysispoints, "frmanalysispoints", "Text1", 5, K::Text},
    {W::frmnets, "frmnets", "xnetbottom", 10, K::Text},
    {W::frmnets, "frmnets", "ynetbottom", 10, K::Text},
    {W::frmnets, "frmnets", "xnettopco", 10, K::Text},
    {W::frmnets, "frmnets", "ynettopco", 10, K::Text},
    {W::frmnets, "frmnets", "capacity", 10, K::Text},
    {W::frmnets, "frmnets", "Option025", 10, K::Option},
    {W::frmnets, "frmnets", "option075", 10, K::Option},
    {W::frmnets, "frmnets", "option150", 10, K::Option},
    {W::frmnets, "frmnets", "Option1", 10, K::Option},
    {W::frmnets, "frmnets", "netcheck", 10, K::Check},
    {W::frmadvanced, "frmadvanced", "Text9", 1, K::Text},
    {W::frmadvanced, "frmadvanced", "Text12", 1, K::Text},
    {W::frmadvanced, "frmadvanced", "Text11", 1, K::Text},
    {W::frmadvanced, "frmadvanced", "Text23", 1, K::Text},
    {W::frmadvanced, "frmadvanced", "Text1", 1, K::Text},
    {W::frmadvanced, "frmadvanced", "Text2", 1, K::Text},
    {W::frmadvanced, "frmadvanced", "Text3", 1, K::Text},
    {W::frmadvanced, "frmadvanced", "Text4", 1, K::Text},
    {W::frmadvanced, "frmadvanced", "Text5", 1, K::Text},
    {W::frmadvanced, "frmadvanced", "Text6", 1, K::Text},
    {W::frmadvanced, "frmadvanced", "Text7", 1, K::Text},
    {W::frmadvanced, "frmadvanced", "Text8", 1, K::Text},
    {W::frmadvanced, "frmadvanced", "Text10", 1, K::Text},
    {W::Form1, "Form1", "Text24", 1, K::Text},
    {W::Form1, "Form1", "Check1", 1, K::Check},
    {W::Form1, "Form1", "Text1", 1, K::Text},
    {W::frmgrid, "frmgrid", "txtxspace", 1, K::Text},
    {W::frmgrid, "frmgrid", "txtyspace", 1, K::Text},
    {W::frmadvanced, "frmadvanced", "txtseed", 1, K::Text},
    {W::frmadvanced, "frmadvanced", "chktimestep", 1, K::Check},
    {W::frmcoefficients, "frmcoefficients", "txtmaterial", 50, K::Text},
};

// Slot 0 is padding, so a row number of the editor indexes the table directly. The twelve points
// form a closed outline: points 10 and 11 share x 160 and rise from y 15 to 80, and point 12 is
// point 1 again, (10, 80).
const char* const kSlopeX[13] = {"", "10", "10", "50", "53", "80", "90",
                                 "100", "110", "130", "160", "160", "10"};
// Read with the same index as kSlopeX. Adding a point means extending both tables, the limit 12 in
// defaultText and the limit 11 in regionDefault, as n points have n - 1 segments.
const char* const kSlopeY[13] = {"", "80", "70", "45", "25", "25", "35",
                                 "25", "25", "20", "15", "80", "80"};

// Default text of a field of one of the two region tables: the value in
// rows 1 to 11 (the default slope's segments), empty after.
std::string regionDefault(int i, const char* text) { return i <= 11 ? text : ""; }

// text() returns a reference, so an invalid index needs an empty string that outlives the call.
const std::string kEmpty;

}  // namespace

const FieldInfo& fieldInfo(FieldId f) {
  // The check disappears when NDEBUG is defined, so the caller must pass an id from the field
  // table.
  assert(f.id < kFieldCount);
  return kFields[f.id];
}

const char* windowName(Window w) {
  // The enumerator's value is the index, so this list must follow the order of Window: frmnets has
  // the value 12 and stands at position 12, counted from 0.
  static const char* const names[kWindowCount] = {
      "Form1", "frmadvanced", "frmanalysispoints", "frmcoefficients", "frmcoefficients2",
      "frmcoordinates", "frmgrid", "frmhisto1", "frmmaxradius", "frmminandmax",
      "frmminradius", "frmmissingdata", "frmnets", "frmouputtoolbar", "frmoutput",
      "frmrockposition", "frmrockshape", "frmstartposition", "frmrocktypes"};
  return names[static_cast<int>(w)];
}

// Reads nothing from a record, which lets the constructor use it while the texts are still being
// filled. The index matters only for the slope and region tables; other fields get one text for
// every index. It is not checked from below, so callers start at 1.
std::string ProjectRecord::defaultText(FieldId f, int i) {
  namespace fc = field::frmcoordinates;
  namespace fr = field::frmcoefficients;
  namespace fr2 = field::frmcoefficients2;
  namespace fa = field::frmadvanced;
  if (f == fc::Text1) return i <= 12 ? kSlopeX[i] : "";
  if (f == fc::Text2) return i <= 12 ? kSlopeY[i] : "";
  // Row 11 still gets ".7" and row 12 is empty, because twelve slope points bound eleven segments.
  if (f == fr::Text1) return regionDefault(i, ".7");
  if (f == fr::Text2) return regionDefault(i, ".5");
  if (f == fr::Text4) return regionDefault(i, ".05");
  if (f == fr::Text5) return regionDefault(i, "0.05");
  if (f == fr2::Text1) return regionDefault(i, ".5");
  if (f == fr2::Text4) return regionDefault(i, ".05");
  if (f == fr2::Text3) return regionDefault(i, ".5");
  if (f == fr2::text6) return regionDefault(i, "0.05");
  if (f == fr2::Text2) return regionDefault(i, "10");
  if (f == field::frmrocktypes::Text5) return "2200";
  if (f == field::frmrocktypes::Text1) return "1";
  if (f == field::frmrocktypes::Optionbox) return "0";
  if (f == field::frmstartposition::Text5) return "25";
  if (f == field::frmstartposition::Text6) return "70";
  if (f == field::frmstartposition::Text7 || f == field::frmstartposition::Text8 ||
      f == field::frmstartposition::Text10 || f == field::frmstartposition::Text1)
    return "0";
  if (f == field::frmnets::Option025 || f == field::frmnets::option075 ||
      f == field::frmnets::option150 || f == field::frmnets::netcheck)
    return "0";
  // With the other three options of a net at "0", each net starts with exactly one option
  // selected. The record does not enforce that later: setText changes one field and leaves its
  // neighbours alone.
  if (f == field::frmnets::Option1) return "1";
  if (f == fa::Text9) return "0.01";
  if (f == fa::Text12) return "5000";
  if (f == fa::Text11 || f == fa::Text23) return "0.5";
  if (f == fa::Text1 || f == fa::Text2) return "0.02";
  if (f == fa::Text3 || f == fa::Text4 || f == fa::Text5 || f == fa::Text6 || f == fa::Text7 ||
      f == fa::Text8 || f == fa::Text10)
    return "0.05";
  if (f == field::Form1::Text24) return "5";
  if (f == field::Form1::Check1) return "1";
  if (f == fa::chktimestep) return "0";
  if (f == field::frmgrid::txtxspace || f == field::frmgrid::txtyspace) return "1";
  // Fields without a default of their own end here, among them the analysis points, the rock
  // dimensions, the net coordinates and capacities, the seed and the region materials.
  return "";
}

ProjectRecord::ProjectRecord() : texts_(kFieldCount) {
  for (std::uint16_t id = 0; id < kFieldCount; ++id) {
    FieldId f{id};
    auto& column = texts_[id];
    // One slot more than the count keeps indices 1-based: a field of 50 rows gets 51 strings, and
    // slot 0 stays empty.
    column.resize(static_cast<size_t>(kFields[id].count) + 1);
    for (int i = 1; i <= kFields[id].count; ++i) column[static_cast<size_t>(i)] = defaultText(f, i);
  }
}

// The reference is to the stored string itself, so a later setText on the same field and index
// changes what it shows. Copy the text if the old value is still needed.
const std::string& ProjectRecord::text(FieldId f, int i) const {
  if (f.id >= kFieldCount || i < 1 || i > kFields[f.id].count) return kEmpty;
  return texts_[f.id][static_cast<size_t>(i)];
}

bool ProjectRecord::setText(FieldId f, int i, std::string_view text) {
  if (f.id >= kFieldCount || i < 1 || i > kFields[f.id].count) return false;
  std::string& slot = texts_[f.id][static_cast<size_t>(i)];
  // True means the index is valid, not that something changed. Leaving before the notification
  // also stops a listener that writes the same text back from setting off another round.
  if (slot == text) return true;
  // Stored before anyone is told, because listeners receive only the field and index and must find
  // the new text in the record.
  slot.assign(text);
  // Copy: a listener may add or remove listeners while being told.
  auto listeners = listeners_;
  // Because the loop runs over the copy, a listener removed during the round is still called, and
  // one added hears only of later changes. A listener that calls setText with a different text
  // starts a complete inner round before this one continues.
  for (auto& entry : listeners) entry.second(f, i);
  return true;
}

// An invalid index arrives as the empty text and so reads like a blank field.
double ProjectRecord::value(FieldId f, int i) const { return fieldValue(text(f, i)); }

void ProjectRecord::resetWindow(Window w) {
  for (std::uint16_t id = 0; id < kFieldCount; ++id) {
    // The whole table is searched because a window's ids need not be adjacent: frmadvanced owns 32
    // to 44 and also 50 and 51. Resetting frmcoefficients clears the materials too, as id 52
    // belongs to it.
    if (kFields[id].window != w) continue;
    // Each text that differs raises its own notification, so a listener can run while the window
    // is still partly old. The drawn polygon and nanalysis are not fields and keep their values.
    for (int i = 1; i <= kFields[id].count; ++i) setText(FieldId{id}, i, defaultText(FieldId{id}, i));
  }
}

int ProjectRecord::addListener(Listener listener) {
  // The stored handle and the returned one are the same number; the counter moves on only
  // afterwards and never goes back, so a removed handle is not given out again.
  listeners_.emplace_back(nextHandle_, std::move(listener));
  return nextHandle_++;
}

void ProjectRecord::removeListener(int handle) {
  // An unknown handle matches no entry and changes nothing.
  std::erase_if(listeners_, [handle](const auto& e) { return e.first == handle; });
}

std::optional<FieldId> ProjectRecord::find(std::string_view window, std::string_view name) {
  for (std::uint16_t id = 0; id < kFieldCount; ++id) {
    // Both names are needed, since several windows have a "Text1". The comparison is
    // case-sensitive: frmcoefficients2 has "text6", and asking it for "Text6" finds nothing.
    if (window == kFields[id].windowName && name == kFields[id].name) return FieldId{id};
  }
  return std::nullopt;
}

}  // namespace cragwend
