// SPDX-License-Identifier: GPL-3.0-or-later
// Slope co-ordinates editor operations; see slope_editor.h.
#include "editors/slope_editor.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/number_text.h"
#include "editors/field_checks.h"
#include "model/project.h"

namespace cragwend {

namespace {

namespace fc = field::frmcoordinates;

// Both columns are read from the record on every call, so the functions below work on the current
// field texts and not on a stored copy.
double xv(const Project& p, int i) { return p.record.value(fc::Text1, i); }
double yv(const Project& p, int i) { return p.record.value(fc::Text2, i); }

// Extents over rows 1..nslopepoints, from the given starting maxima.
void updateExtents(Project& p, float startMax) {
  // The minima start high so that the first row replaces them. With startMax 0 the maxima cannot
  // end below 0, while the preview's -99999 lets them follow negative values.
  SlopeState& s = p.run.slope;
  s.xslopemax = startMax;
  s.yslopemax = startMax;
  s.xslopemin = 999999;
  s.yslopemin = 999999;
  for (int i = 1; i <= s.nslopepoints; ++i) {
    const auto x = static_cast<float>(xv(p, i)), y = static_cast<float>(yv(p, i));
    if (x > s.xslopemax) s.xslopemax = x;
    if (x < s.xslopemin) s.xslopemin = x;
    if (y > s.yslopemax) s.yslopemax = y;
    if (y < s.yslopemin) s.yslopemin = y;
  }
}

// Preview steps 2.2 to 2.7. False when the scale is refused.
bool drawPreview(Project& p) {
  PlotSurface& pic = p.surfaces.frmcoordinates_Picture1;
  SlopeState& s = p.run.slope;
  pic.clear();
  updateExtents(p, -99999);
  // One operand is widened first, so the subtraction is done in double.
  const double dx = static_cast<double>(s.xslopemax) - s.xslopemin;
  const double dy = static_cast<double>(s.yslopemax) - s.yslopemin;
  // The view gets a tenth of the extent as margin on each side: x from 10 to 110 gives a left edge
  // of 0 and a width of 120. The height is negative because the top edge is given and y grows
  // upwards.
  if (!pic.setScale(static_cast<float>(s.xslopemin - 0.1 * dx), static_cast<float>(s.yslopemax + 0.1 * dy),
                    static_cast<float>(1.2 * dx), static_cast<float>(-1.2 * dy)))
    return false;
  for (int i = 1; i <= s.nslopepoints - 1; ++i)
    pic.line(static_cast<float>(xv(p, i)), static_cast<float>(yv(p, i)), static_cast<float>(xv(p, i + 1)),
             static_cast<float>(yv(p, i + 1)), colour::black);
  // Filling is switched on for the point markers only and off again after them, so that later
  // drawing on this surface is not filled.
  pic.setFill(true, colour::midBlue);
  for (int i = 1; i <= s.nslopepoints; ++i)
    pic.circle(static_cast<float>(xv(p, i)), static_cast<float>(yv(p, i)), static_cast<float>(0.006 * dy),
               colour::midBlue);
  pic.setFill(false);
  SlopeEditorView& v = p.views.frmcoordinates;
  // Reached only after the scale was accepted; when it is refused the labels keep their former
  // texts, although the extents have already been changed.
  v.lblxmax = generalText(s.xslopemax);
  v.lblymax = generalText(s.yslopemax);
  v.lblorigin = generalText(s.xslopemin) + "," + generalText(s.yslopemin);
  // As the window shows them: "10,511.391" read as one number.
  v.shownXmax = "x " + generalText(s.xslopemax) + " m";
  v.shownYmax = "y " + generalText(s.yslopemax) + " m";
  v.shownOrigin = "x " + generalText(s.xslopemin) + " m, y " + generalText(s.yslopemin) + " m";
  return true;
}

const char* const kNoOrigin = "The slope cannot be defined from a 0,0 origin";
// A larger number would turn the extents into infinities and leave every
// slope plot without a scale.
const char* const kTooLarge = "A slope co-ordinate is too large to be used";

// A text that is not wholly a number would read as 0 (or as its leading
// number) and silently move or drop a point; it is refused with the message
// its row would otherwise get.
std::optional<Verdict> slopeTextRefusal(const Project& p) {
  // Goes through all 50 rows, not just the counted ones, with x before y, so the message belongs
  // to the first unreadable field from the top.
  for (int i = 1; i <= 50; ++i) {
    const char* xMessage = i == 1 ? kNoOrigin : "The x coordinate must be a number greater than 0";
    const char* yMessage = i == 1 ? kNoOrigin : "The y coordinate must be a number greater than 0";
    if (auto v = notNumberRefusal(p.record, fc::Text1, i, xMessage)) return v;
    if (auto v = notNumberRefusal(p.record, fc::Text2, i, yMessage)) return v;
  }
  return std::nullopt;
}

}  // namespace

int countSlopePoints(Project& p) {
  int n = 0;
  for (int i = 1; i <= 50; ++i)
    if (xv(p, i) != 0 && yv(p, i) != 0) ++n;
  // The count is stored as well as returned; the extents, the drawing and the OK checks loop up to
  // the stored value, so it has to be refreshed before they run.
  p.run.slope.nslopepoints = static_cast<int16>(n);
  return n;
}

void slopePreviewRedraw(Project& p) {
  // One point spans no extent to scale to, so the picture and the labels stay as they were.
  if (countSlopePoints(p) < 2) return;
  drawPreview(p);
}

// The checks run from text to value to size, and each relies on the one before: once the texts are
// known to be numbers, a 0 below is a real 0 and not a misread text. The first failure ends the
// function, with the field to correct in the verdict.
Verdict okSlope(Project& p) {
  if (auto v = slopeTextRefusal(p)) return *v;
  if (xv(p, 1) == 0) return refuseField(kNoOrigin, fc::Text1, 1);
  if (yv(p, 1) == 0) return refuseField(kNoOrigin, fc::Text2, 1);
  if (countSlopePoints(p) <= 1)
    return refuseField("The slope must be defined by a minimum of two points", fc::Text1, 2);
  // A row with just one of its two values is not counted as a point, so it is reported here
  // instead of being dropped without a word.
  for (int i = 1; i <= 50; ++i) {
    const double x = xv(p, i), y = yv(p, i);
    if (x == 0 && y != 0) return refuseField("The x coordinate must be a number greater than 0", fc::Text1, i);
    if (y == 0 && x != 0) return refuseField("The y coordinate must be a number greater than 0", fc::Text2, i);
  }
  for (int i = 1; i <= p.run.slope.nslopepoints; ++i) {
    // The test is made on the float because the extents and plots use floats: 1e39 is finite as a
    // double but becomes infinity here.
    if (!std::isfinite(static_cast<float>(xv(p, i)))) return refuseField(kTooLarge, fc::Text1, i);
    if (!std::isfinite(static_cast<float>(yv(p, i)))) return refuseField(kTooLarge, fc::Text2, i);
  }
  // Replaces the extents the preview left, this time with maxima that start from 0.
  updateExtents(p, 0);
  // Five points bound four segments.
  p.run.slope.nsegments = static_cast<int16>(p.run.slope.nslopepoints - 1);
  // Set last, so a refused slope is never marked as confirmed by this call.
  p.datastatus(1) = kConfirmed;
  return Verdict::ok();
}

void clearSlopeX(Project& p) {
  for (int i = 1; i <= 50; ++i) p.record.setText(fc::Text1, i, "");
}

void clearSlopeY(Project& p) {
  for (int i = 1; i <= 50; ++i) p.record.setText(fc::Text2, i, "");
}

// A request outside 1 to 26 is moved to the nearer end, so 40 becomes 26.
void pageSlopeRows(Project& p, int value) { p.views.frmcoordinates.scrollValue = std::clamp(value, 1, 26); }

void markSlopeForRecheck(Project& p) {
  for (int i : {1, 2, 3, 5, 6}) p.datastatus(i) = kRecheck;
}

Verdict toolbarSlopeDetails(Project& p) {
  // Flagged before anything can return, so the groups need a recheck even when there is no preview
  // or its scale is refused.
  markSlopeForRecheck(p);
  // With too few points there is nothing to draw, yet the command still succeeds so that the
  // points can be entered.
  if (countSlopePoints(p) <= 1) return Verdict::ok();
  if (!drawPreview(p)) return Verdict::silent();
  return Verdict::ok();
}

}  // namespace cragwend
