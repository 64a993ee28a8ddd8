// Rock body computation and the rock shape window's operations.
//
// Compute rock body sums the triangles (centroid-free origin, entry j,
// entry j+1) for the area and centroid, then, with the polygon centred, the
// polar moment of each triangle (centroid, entry i, entry i+1):
//   I_i = r q^3 / 12 + r q (r^2 + p r + p^2) / 12
// where entry i lies at distance r on the x axis of a rotated frame and
// entry i+1 is (p, q) in that frame; times density and thickness (kg m^2).
#include "model/rock_body.h"

#include <algorithm>
#include <cmath>

#include "editors/rock_shape_editor.h"
#include "model/number_text.h"
#include "model/project.h"
#include "model/rock_shapes.h"

namespace cragwend {

namespace fr = field::frmrocktypes;

float polarAngle(float x, float y, float unchanged) {
  if (x > 0 && y > 0) return static_cast<float>(std::atan(static_cast<double>(y / x)));
  if (x < 0 && y > 0) return static_cast<float>(std::atan(static_cast<double>(y / x)) + kPi);
  if (x < 0 && y < 0) return static_cast<float>(std::atan(static_cast<double>(y / x)) + kPi);
  if (x > 0 && y < 0) return static_cast<float>(std::atan(static_cast<double>(y / x)) + kTwoPi);
  if (x == 0 && y > 0) return kHalfPi;
  if (x == 0 && y < 0) return kThreeHalfPi;
  if (x > 0 && y == 0) return 0.0f;
  if (x < 0 && y == 0) return kPi;
  return unchanged;
}

bool computeRockBody(RockBody& rb, double thickness) {
  const int n = rb.nrockpoints;
  if (n > kPolygonCapacity || n < 1) return false;
  float area = 0.0f;
  double sx = 0.0, sy = 0.0;
  PolygonArray tri;
  for (int j = 1; j <= n - 1; ++j) {
    const double xj = rb.xrock(j), yj = rb.yrock(j), xk = rb.xrock(j + 1), yk = rb.yrock(j + 1);
    tri(j) = static_cast<float>(0.5 * (xj * yk - xk * yj));
    area += tri(j);
    sy += tri(j) * (yj + yk) / 3.0;
    sx += tri(j) * (xj + xk) / 3.0;
  }
  if (area == 0.0f) return false;  // no centroid: the caller refuses the shape
  rb.rocktriarea = tri;
  rb.rockarea = area;
  rb.xrockcentroid = static_cast<float>(sx / area);
  rb.yrockcentroid = static_cast<float>(sy / area);
  for (int j = 1; j <= n; ++j) {
    rb.xrock(j) = rb.xrock(j) - rb.xrockcentroid;
    rb.yrock(j) = rb.yrock(j) - rb.yrockcentroid;
  }
  for (int j = 1; j <= n; ++j) {
    const double x = rb.xrock(j), y = rb.yrock(j);
    rb.vertexradius(j) = static_cast<float>(std::sqrt(x * x + y * y));
    rb.xrockrot(j) = rb.xrock(j);
    rb.yrockrot(j) = rb.yrock(j);
  }
  for (int j = 1; j <= n; ++j) rb.vertexangle0(j) = polarAngle(rb.xrockrot(j), rb.yrockrot(j), rb.vertexangle0(j));
  for (int j = 1; j <= n; ++j) rb.vertexangle(j) = rb.vertexangle0(j);

  float inertia = 0.0f;
  for (int i = 1; i <= n - 1; ++i) {
    const double xi = rb.xrock(i), yi = rb.yrock(i), xk = rb.xrock(i + 1), yk = rb.yrock(i + 1);
    const double r = std::sqrt(xi * xi + yi * yi);
    const double theta = rb.vertexangle0(i);
    const double p = xk * std::cos(theta) + yk * std::sin(theta);
    const double q = -xk * std::sin(theta) + yk * std::cos(theta);
    inertia = static_cast<float>(
        inertia + (r * q * q * q / 12.0 + r * q * (r * r + p * r + p * p) / 12.0) * rb.rockdensity * thickness);
  }
  rb.rockinertia = inertia;
  rb.rockmass = static_cast<float>(static_cast<double>(rb.rockdensity) * rb.rockarea * thickness);
  return true;
}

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
