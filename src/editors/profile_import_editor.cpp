// SPDX-License-Identifier: GPL-3.0-or-later
// Surveyed profile into the slope editor; see profile_import_editor.h.
#include "editors/profile_import_editor.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <queue>

#include "base/number_text.h"
#include "editors/profile_materials.h"
#include "editors/slope_editor.h"
#include "model/project.h"

namespace cragwend {

namespace {

namespace fc = field::frmcoordinates;

// Vertical distance (m) from p to the segment a-b, a.x <= p.x <= b.x. On a
// vertical step (a.x == b.x) the distance to the step's span of y.
double verticalDistance(const SurveyPoint& a, const SurveyPoint& b, const SurveyPoint& p) {
  // Divides only when the segment has width; a vertical step goes to the span test below, where a
  // point within the step's height has distance 0.
  if (b.x > a.x) {
    const double t = (p.x - a.x) / (b.x - a.x);
    return std::abs(p.y - (a.y + t * (b.y - a.y)));
  }
  const double lo = std::min(a.y, b.y), hi = std::max(a.y, b.y);
  return p.y < lo ? lo - p.y : p.y > hi ? p.y - hi : 0;
}

// The survey point between kept points a and b (indices, a < b) furthest
// from the segment a-b, and its distance; b - a < 2 has none (index -1).
struct Gap {
  // Stays 0 when no point lies between a and b, which is how simplifyProfile knows there is
  // nothing left to split.
  double distance = 0;
  std::size_t a = 0, b = 0;
  long worst = -1;
  // The queue pops the largest distance first; among equals the one
  // nearest the start of the profile, so the result does not depend on the
  // queue's order.
  bool operator<(const Gap& o) const { return distance != o.distance ? distance < o.distance : a > o.a; }
};

// Scans the points strictly between a and b. The comparison is strict, so the first of several
// equally distant points is chosen.
Gap measureGap(const std::vector<SurveyPoint>& pts, std::size_t a, std::size_t b) {
  Gap g{0, a, b, -1};
  for (std::size_t i = a + 1; i < b; ++i) {
    const double d = verticalDistance(pts[a], pts[b], pts[i]);
    // The test on worst accepts the first candidate even at distance 0, so worst is -1 only for a
    // gap with no inner point.
    if (g.worst < 0 || d > g.distance) {
      g.distance = d;
      g.worst = static_cast<long>(i);
    }
  }
  return g;
}

// "+10", "-1190", "0" for an offset in metres.
std::string signedText(double v) { return v > 0 ? "+" + generalText(v) : generalText(v); }

// A length in metres as shown: to the millimetre.
std::string metresText(double v) { return generalText(std::round(v * 1000) / 1000); }

std::string where(const SurveyProfile& profile, const SurveyPoint& p) {
  return profile.placeName + " " + std::to_string(p.place);
}

// Works on one axis at a time. It leaves the offset at 0 when the range already fits, and
// otherwise shifts by whole metres.
bool axisOffset(double lo, double hi, const char* axis, double& offset, std::string& error) {
  offset = 0;
  // Above 0 also once stored in single precision, where the run reads it.
  if (static_cast<float>(lo) > 0 && hi < kSlopeCoordinateLimit) return true;
  // Rounding lo down keeps the offset whole and the new minimum at 10 or just above: 1200.5 gives
  // -1190 and lands on 10.5, while -0.3 gives 11 and lands on 10.7.
  offset = kShiftedMinimum - std::floor(lo);
  if (hi + offset >= kSlopeCoordinateLimit) {
    error = std::string("the profile spans ") + metresText(hi - lo) + " m in " + axis +
            "; the slope editor takes co-ordinates from 0 to " + generalText(kSlopeCoordinateLimit) + " m";
    return false;
  }
  return true;
}

}  // namespace

// Greedy refinement driven by a queue of gaps. For (0,0), (1,5), (2,0), (3,1), (4,0) and a limit
// of 3, the point (1,5) is kept first; the gap from there to (4,0) then misses (2,0) by 3.33,
// which becomes the largest difference.
SimplifiedProfile simplifyProfile(const std::vector<SurveyPoint>& points, int maxPoints) {
  SimplifiedProfile out;
  // A limit below 2 is raised to 2, since both ends are kept in any case.
  const std::size_t keep = static_cast<std::size_t>(std::max(maxPoints, 2));
  if (points.size() <= keep) {
    out.points = points;
    return out;
  }
  std::vector<bool> kept(points.size(), false);
  kept.front() = kept.back() = true;
  std::size_t nkept = 2;
  std::priority_queue<Gap> gaps;
  gaps.push(measureGap(points, 0, points.size() - 1));
  // Each step keeps the point furthest from the simplified profile and
  // splits its gap in two.
  while (nkept < keep && !gaps.empty() && gaps.top().distance > 0) {
    const Gap g = gaps.top();
    gaps.pop();
    const auto w = static_cast<std::size_t>(g.worst);
    kept[w] = true;
    ++nkept;
    gaps.push(measureGap(points, g.a, w));
    gaps.push(measureGap(points, w, g.b));
  }
  // The gaps still queued cover the whole profile between kept points, so their maximum is the
  // error of the final result.
  while (!gaps.empty()) {
    out.largestDifference = std::max(out.largestDifference, gaps.top().distance);
    gaps.pop();
  }
  // Collects by index, which restores survey order whatever order the points were chosen in.
  for (std::size_t i = 0; i < points.size(); ++i)
    if (kept[i]) out.points.push_back(points[i]);
  return out;
}

bool slopeRangeOffset(const std::vector<SurveyPoint>& points, double& xoffset, double& yoffset, std::string& error) {
  xoffset = yoffset = 0;
  if (points.empty()) return true;
  double xlo = points[0].x, xhi = xlo, ylo = points[0].y, yhi = ylo;
  for (const SurveyPoint& p : points) {
    xlo = std::min(xlo, p.x);
    xhi = std::max(xhi, p.x);
    ylo = std::min(ylo, p.y);
    yhi = std::max(yhi, p.y);
  }
  // The y axis is not examined once x has failed, so error describes the first axis that does not
  // fit.
  return axisOffset(xlo, xhi, "x", xoffset, error) && axisOffset(ylo, yhi, "y", yoffset, error);
}

bool prepareProfileImport(const SurveyProfile& profile, ProfileImport& out, std::string& error) {
  const std::vector<SurveyPoint>& pts = profile.points;
  if (pts.size() < 2) {
    error = pts.empty() ? "the file holds no profile points"
                        : where(profile, pts[0]) + " holds the only point; a profile needs at least two";
    return false;
  }
  // Finiteness is tested before order because a comparison with NaN is false and would let the
  // point through. Equal x values pass, which allows vertical steps.
  for (std::size_t i = 0; i < pts.size(); ++i) {
    if (!std::isfinite(pts[i].x) || !std::isfinite(pts[i].y)) {
      error = where(profile, pts[i]) + ": a co-ordinate is too large to be used";
      return false;
    }
    if (i > 0 && pts[i].x < pts[i - 1].x) {
      error = where(profile, pts[i]) + ": x goes back from " + generalText(pts[i - 1].x) + " to " +
              generalText(pts[i].x) + "; the profile's x must rise (or stay) from point to point";
      return false;
    }
  }
  SimplifiedProfile simple = simplifyProfile(pts);
  double dx = 0, dy = 0;
  if (!slopeRangeOffset(simple.points, dx, dy, error)) return false;
  // out is first touched here, after every check has passed, so a failed import leaves the
  // caller's object as it was.
  out = ProfileImport{};
  out.surveyPoints = static_cast<int>(pts.size());
  out.xoffset = dx;
  out.yoffset = dy;
  out.largestDifference = simple.largestDifference;
  out.points = std::move(simple.points);
  // Called before the shift, while out.points still have the same co-ordinates as profile.
  out.materials = keptRegionMaterials(profile, out.points);
  for (SurveyPoint& p : out.points) {
    p.x += dx;
    p.y += dy;
  }
  // The full survey gets the same offsets as the kept points, so the two can be laid over each
  // other.
  out.survey = pts;
  for (SurveyPoint& p : out.survey) {
    p.x += dx;
    p.y += dy;
  }
  const std::string from = profile.source.empty() ? std::string("Imported profile") : "Imported from " + profile.source;
  out.remarks = profile.remarks;
  out.note = from + ", shifted by x " + signedText(dx) + " m, y " + signedText(dy) + " m";
  return true;
}

std::string profileImportSummary(const ProfileImport& im) {
  std::string s = "Points: " + std::to_string(im.surveyPoints) + " in the file, " + std::to_string(im.points.size()) +
                  " kept\n";
  s += "Offset: x " + signedText(im.xoffset) + " m, y " + signedText(im.yoffset) +
       " m (added to the survey's co-ordinates)\n";
  s += "Largest vertical difference: " + metresText(im.largestDifference) + " m\n";
  if (!im.materials.empty()) s += "Materials: " + regionMaterialsText(im.materials) + "\n";
  for (const std::string& r : im.remarks) s += r + "\n";
  return s;
}

namespace {

// Every column of both coefficient editors.
constexpr FieldId kCoefficientColumns[] = {field::frmcoefficients::Text1,  field::frmcoefficients::Text4,
                                           field::frmcoefficients::Text2,  field::frmcoefficients::Text5,
                                           field::frmcoefficients2::Text1, field::frmcoefficients2::Text4,
                                           field::frmcoefficients2::Text3, field::frmcoefficients2::text6,
                                           field::frmcoefficients2::Text2, field::frmcoefficients::txtmaterial};

// Distance (m) from (x, y) to the segment a-b.
double distanceToSegment(double x, double y, double ax, double ay, double bx, double by) {
  // t is the foot of the perpendicular as a fraction of the segment, clamped to its ends. For (5,
  // 3) against (0, 0) to (4, 0), 20/16 is cut to 1 and the distance is that to (4, 0), about 3.16.
  // A segment of zero length uses its first point.
  const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
  const double t = len2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / len2, 0.0, 1.0) : 0.0;
  return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

// Tests for text and not for value, so a row in which 0 was typed counts as filled.
bool rowHoldsValues(const Project& p, int row) {
  for (FieldId f : kCoefficientColumns)
    if (!p.record.text(f, row).empty()) return true;
  return false;
}

}  // namespace

// Compares im.points, already shifted, with the co-ordinates now in the editor. Each result is a
// 1-based row and at least 1, which applyProfileImport relies on when it subtracts 1.
std::vector<int> importedRegionSources(const Project& p, const ProfileImport& im) {
  // The slope as it stands: the point rows, in row order.
  std::vector<std::pair<double, double>> old;
  for (int i = 1; i <= kSlopeRows; ++i) {
    const double x = p.record.value(fc::Text1, i), y = p.record.value(fc::Text2, i);
    if (x != 0 && y != 0) old.emplace_back(x, y);
  }
  const int regions = std::max(0, static_cast<int>(im.points.size()) - 1);
  std::vector<int> out(static_cast<size_t>(regions), 0);
  for (int j = 1; j <= regions; ++j) {
    const SurveyPoint& a = im.points[static_cast<size_t>(j - 1)];
    const SurveyPoint& b = im.points[static_cast<size_t>(j)];
    int& from = out[static_cast<size_t>(j - 1)];
    if (old.size() >= 2) {
      const double mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
      double best = INFINITY;
      // Region r runs from old[r - 1] to old[r]. The strict comparison lets the earlier region win
      // when a midpoint is equally near to two.
      for (size_t r = 1; r < old.size(); ++r) {
        const double d = distanceToSegment(mx, my, old[r - 1].first, old[r - 1].second, old[r].first, old[r].second);
        if (d < best) best = d, from = static_cast<int>(r);
      }
    } else {
      // Starts at the region's own row and steps up past empty ones, stopping at row 1 even if
      // that is empty too.
      for (from = std::min(j, kSlopeRows - 1); from > 1 && !rowHoldsValues(p, from); --from) {
      }
    }
  }
  return out;
}

std::string profileImportRegionsText(const Project& p, const ProfileImport& im) {
  const std::vector<int> from = importedRegionSources(p, im);
  if (from.empty()) return {};
  return "The " + std::to_string(from.size()) + (from.size() == 1 ? " region takes" : " regions take") +
         " the coefficients of the region of the present slope each lies on (or the nearest one); "
         "confirm \"Coefficients of Restitution\" and \"Rolling + Friction Coefficients\" again.";
}

// Works in a fixed order: read the old slope, copy the coefficients, write the new points, then
// set the statuses and the note. Choosing the sources after the rows had changed would match the
// new slope against itself.
void applyProfileImport(Project& p, const ProfileImport& im) {
  // Read before the slope rows change, and copied from a snapshot of the
  // rows, since a region may take a row that an earlier one overwrote.
  const std::vector<int> from = importedRegionSources(p, im);
  const std::string regionsNote = profileImportRegionsText(p, im);
  std::vector<std::vector<std::string>> rows(std::size(kCoefficientColumns));
  for (size_t c = 0; c < std::size(kCoefficientColumns); ++c)
    for (int r = 1; r <= kSlopeRows; ++r) rows[c].push_back(p.record.text(kCoefficientColumns[c], r));
  // With sources 1, 1, 2, region 2 overwrites row 2 before region 3 asks for it; the snapshot
  // still holds the old row 2. Coefficient rows beyond the last region are not written.
  for (size_t j = 1; j <= from.size(); ++j)
    for (size_t c = 0; c < std::size(kCoefficientColumns); ++c)
      p.record.setText(kCoefficientColumns[c], static_cast<int>(j), rows[c][static_cast<size_t>(from[j - 1] - 1)]);
  for (int i = 1; i <= kSlopeRows; ++i) {
    // Rows past the last point are emptied, so the tail of a longer earlier slope does not stay
    // attached to the new one.
    const bool used = static_cast<std::size_t>(i) <= im.points.size();
    p.record.setText(fc::Text1, i, used ? generalText(im.points[static_cast<std::size_t>(i - 1)].x) : "");
    p.record.setText(fc::Text2, i, used ? generalText(im.points[static_cast<std::size_t>(i - 1)].y) : "");
  }
  markSlopeForRecheck(p);
  if (!from.empty()) {
    p.datastatus(2) = kRecheck;
    p.datastatus(7) = kRecheck;
  }
  p.views.frmcoordinates.importNote = regionsNote.empty() ? im.note : im.note + ". " + regionsNote;
  // Comes after the coefficient copy, which also writes txtmaterial, so names from the file
  // replace those carried over from the old regions.
  if (!im.materials.empty()) setImportedMaterials(p, im.materials);
}

}  // namespace cragwend
