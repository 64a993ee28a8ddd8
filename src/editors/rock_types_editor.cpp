// The rock shape window's operations: choosing a shape, its OK (which
// builds the chosen polygon and computes the rock body), and the toolbar's
// recheck of the rock groups.
#include "editors/rock_types_editor.h"

#include <algorithm>
#include <cmath>

#include "base/number_text.h"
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

}  // namespace

Verdict okRockTypes(Project& p) {
  RockBody& rb = p.run.rock;
  const ProjectRecord& r = p.record;
  if (rb.rocktypechosen != 1) return Verdict::refuse("No rock type has been selected");
  rb.rockdensity = static_cast<float>(r.value(fr::Text5));
  if (rb.rockdensity <= 0) return Verdict::refuse("The density of the rock must be greater than zero");
  const double a = r.value(fr::text, 1), b = r.value(fr::text, 2);
  if (b < 0) return Verdict::refuse("The value of b must be greater than zero");
  const double c = r.value(fr::text, 3);
  if (c < 0) return Verdict::refuse("The value of c must be greater than zero");
  const double h = r.value(fr::text, 4);
  if (h < 0) return Verdict::refuse("The value of h must be greater than zero");
  const auto thickness = strictNumber(r.text(fr::Text1));
  if (!thickness) return Verdict::silent();
  if (*thickness <= 0) return Verdict::refuse("The rocks thickness must be equal to or greater than zero");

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
