// SPDX-License-Identifier: GPL-3.0-or-later
// The rock shape window's operations: choosing a shape, its OK (which
// builds the chosen polygon and computes the rock body), and the toolbar's
// recheck of the rock groups.
#include "editors/rock_types_editor.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/number_text.h"
#include "editors/field_checks.h"
#include "editors/rock_shape_editor.h"
#include "model/project.h"
#include "model/rock_body.h"
#include "model/rock_shapes.h"

namespace cragwend {

namespace fr = field::frmrocktypes;

namespace {

// Signed doubled area of a closed polygon held in arrays 1..n.
double signedArea2(const PolygonArray& x, const PolygonArray& y, int n) {
  double s = 0.0;
  for (int j = 1; j <= n - 1; ++j) s += static_cast<double>(x(j)) * y(j + 1) - static_cast<double>(x(j + 1)) * y(j);
  return s;
}

int selectedOption(const Project& p) {
  for (int n = 1; n <= 14; ++n)
    if (p.record.checked(fr::Optionbox, n)) return n;
  return 0;
}

void showDimensionsOf(Project& p, int rocktype) { p.views.frmrocktypes.dimensionShown = shapeDimensions(rocktype); }

const char* const kDensity = "The density of the rock must be greater than zero";
const char* const kThickness = "The rocks thickness must be equal to or greater than zero";
const char* const kDimensionMessages[] = {
    "The value of a must be greater than zero", "The value of b must be greater than zero",
    "The value of c must be greater than zero", "The value of h must be greater than zero"};
const char* const kTooLarge =
    "The rock is too large: its area, mass or moment of inertia does not fit a single-precision number";

// The dimensions the chosen shape shows, the thickness and the density must
// each be wholly a number (or empty), or the rock would silently be built
// from the leading number of a text.
std::optional<Verdict> rockTextRefusal(const Project& p) {
  const auto shown = shapeDimensions(p.run.rock.rocktype);
  for (int i = 1; i <= 4; ++i)
    if (shown[static_cast<size_t>(i)])
      if (auto v = notNumberRefusal(p.record, fr::text, i, kDimensionMessages[i - 1])) return v;
  if (auto v = notNumberRefusal(p.record, fr::Text1, 1, kThickness)) return v;
  return notNumberRefusal(p.record, fr::Text5, 1, kDensity);
}

// A rock body whose mass properties or vertices are infinite or NaN makes
// every comparison of the engine false; such a rock is refused.
bool bodyIsFinite(const RockBody& rb) {
  if (!std::isfinite(rb.rockarea) || !std::isfinite(rb.rockmass) || !std::isfinite(rb.rockinertia)) return false;
  for (int j = 1; j <= rb.nrockpoints && j <= kPolygonCapacity; ++j)
    if (!std::isfinite(rb.xrock(j)) || !std::isfinite(rb.yrock(j)) || !std::isfinite(rb.vertexradius(j))) return false;
  return true;
}

}  // namespace

Verdict okRockTypes(Project& p) {
  RockBody& rb = p.run.rock;
  const ProjectRecord& r = p.record;
  if (rb.rocktypechosen != 1) return Verdict::refuse("No rock type has been selected");
  if (auto v = rockTextRefusal(p)) return *v;
  rb.rockdensity = static_cast<float>(r.value(fr::Text5));
  if (rb.rockdensity <= 0) return refuseField(kDensity, fr::Text5, 1);
  const double a = r.value(fr::text, 1), b = r.value(fr::text, 2);
  if (b < 0) return refuseField(kDimensionMessages[1], fr::text, 2);
  const double c = r.value(fr::text, 3);
  if (c < 0) return refuseField(kDimensionMessages[2], fr::text, 3);
  const double h = r.value(fr::text, 4);
  if (h < 0) return refuseField(kDimensionMessages[3], fr::text, 4);
  const auto thickness = strictNumber(r.text(fr::Text1));
  if (!thickness) return Verdict::silent();
  if (*thickness <= 0) return refuseField(kThickness, fr::Text1, 1);

  // Build the chosen polygon into a working body; the project's body changes
  // only once the shape is known to have an area.
  RockBody next = rb;
  bool built = false;
  const int option = selectedOption(p);
  if (option >= 1 && option <= 13) {
    auto poly = shapePolygon(option, a, b, c, h);
    next.nrockpoints = static_cast<int16>(poly.size());
    for (size_t j = 0; j < poly.size(); ++j) {
      next.xrock(static_cast<int>(j) + 1) = poly[j].x;
      next.yrock(static_cast<int>(j) + 1) = poly[j].y;
    }
    built = true;
  } else if (option == 14) {
    if (p.record.rockloopclosed != 1) return Verdict::refuse("No data for user defined rock");
    const int n = next.nrockpoints;
    if (n < 1 || n > kPolygonCapacity)
      return Verdict::refuse("You have reached the maximum allowable number of points123", "Information", true);
    for (int j = 1; j <= n; ++j) {
      next.xrock(j) = p.record.xrockdraw[static_cast<size_t>(j)];
      next.yrock(j) = p.record.yrockdraw[static_cast<size_t>(j)];
    }
    // A polygon drawn clockwise is turned round, so that its area, mass and
    // inertia are positive and the engine's inside tests hold.
    if (signedArea2(next.xrock, next.yrock, n) < 0) {
      for (int j = 1, k = n; j < k; ++j, --k) {
        std::swap(next.xrock(j), next.xrock(k));
        std::swap(next.yrock(j), next.yrock(k));
      }
    }
    built = true;
  }
  if (next.nrockpoints > kPolygonCapacity)
    return Verdict::refuse("You have reached the maximum allowable number of points123", "Information", true);
  if (!computeRockBody(next, fieldValue(r.text(fr::Text1))))
    return Verdict::refuse("The rock shape must have a non-zero area");
  if (rb.rocktype == 3) {
    next.rockmass = static_cast<float>(next.rockdensity * 4.1887894f * a * a * a);
    next.rockinertia = static_cast<float>(0.4 * next.rockmass * a * a);
  }
  if (!bodyIsFinite(next)) return refuseField(kTooLarge, option == 14 ? fr::Text5 : fr::text, 1);
  rb = next;
  if (built) p.datastatus(3) = kConfirmed;
  return Verdict::ok();
}

bool clickRockOption(Project& p, int n) {
  if (n < 1 || n > 14) return false;
  RockBody& rb = p.run.rock;
  const bool changed = rb.rocktype != n;
  rb.rocktypechosen = 1;
  if (n <= 13) rb.nrockpoints = 0;
  else if (changed) startNewDrawing(p);
  showDimensionsOf(p, n);
  rb.rocktype = static_cast<int16>(n);
  // The selection is written once the shape's state is set, so a window
  // that follows the record sees the fields of the shape it shows selected.
  for (int k = 1; k <= 14; ++k) p.record.setChecked(fr::Optionbox, k, k == n);
  if (changed) p.record.setText(field::frmstartposition::Text1, "0");
  return n == 14;
}

void resetRockTypes(Project& p) {
  for (int k = 1; k <= 14; ++k) p.record.setChecked(fr::Optionbox, k, false);
  p.run.rock.rocktypechosen = 0;
  p.run.rock.rocktype = 0;
}

void toolbarRockShape(Project& p) {
  p.datastatus(3) = kRecheck;
  p.datastatus(5) = kRecheck;
  const int t = p.run.rock.rocktype;
  if (t >= 1 && t <= 14 && !p.record.checked(fr::Optionbox, t)) clickRockOption(p, t);
}

}  // namespace cragwend
