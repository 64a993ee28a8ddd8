// SPDX-License-Identifier: GPL-3.0-or-later
// Profile import preview; see profile_import_preview.h.
#include "editors/profile_import_preview.h"

#include <algorithm>
#include <cmath>

#include "base/number_text.h"
#include "base/plot_surface.h"
#include "base/rulers.h"

namespace cragwend {

namespace {

// Draws a survey and the profile simplified from it on one plot and marks where they differ most.
// drawProfileImportPreview fits the scale to both point lists before drawing, then lays the
// profile over the survey and the marker over both. That marker comes from largestDifference,
// which measures each survey point against the height profileYAt interpolates. The import itself
// is only read.
constexpr Rgb kSurvey{150, 150, 150};

// The simplified profile's y at x (x inside its range); on a vertical step
// the point of the step nearest to y.
double profileYAt(const std::vector<SurveyPoint>& pts, double x, double y) {
  for (size_t i = 1; i < pts.size(); ++i) {
    const SurveyPoint& a = pts[i - 1];
    const SurveyPoint& b = pts[i];
    if (x < a.x || x > b.x) continue;
    // Dividing only when the segment has width avoids a zero divisor; from (0, 0) to (10, 5), x =
    // 4 gives 2.
    if (b.x > a.x) return a.y + (x - a.x) / (b.x - a.x) * (b.y - a.y);
    return std::clamp(y, std::min(a.y, b.y), std::max(a.y, b.y));
  }
  // With no points the caller's own y comes back, so the difference is zero.
  return pts.empty() ? y : pts.back().y;
}

}  // namespace

std::optional<LargestDifference> largestDifference(const ProfileImport& im) {
  std::optional<LargestDifference> out;
  double worst = 0;
  for (const SurveyPoint& s : im.survey) {
    const double on = profileYAt(im.points, s.x, s.y);
    const double d = std::abs(s.y - on);
    // The strict test keeps the first of equal differences and leaves the result empty when all
    // are zero.
    if (d > worst) {
      worst = d;
      out = LargestDifference{s.x, s.y, on};
    }
  }
  return out;
}

bool drawProfileImportPreview(const ProfileImport& im, PlotSurface& s, PlotSurface& xr, PlotSurface& yr) {
  // Without a survey the profile stands in for it; largestDifference still reads im.survey, so no
  // marker appears.
  const std::vector<SurveyPoint>& survey = im.survey.empty() ? im.points : im.survey;
  s.clear();
  s.hideAllLabels();
  if (survey.size() < 2) return false;
  double x0 = survey[0].x, x1 = x0, y0 = survey[0].y, y1 = y0;
  for (const auto* list : {&survey, &im.points})
    for (const SurveyPoint& q : *list) x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
  // The floor on dy keeps a level profile from giving a scale of zero height.
  const double dx = x1 - x0, dy = std::max(y1 - y0, 1e-3);
  // The negative height makes y point up: y from 0 to 20 gives top 23 and height -26, so the
  // bottom is -3.
  if (!(dx > 0) || !s.setScale(static_cast<float>(x0 - 0.05 * dx), static_cast<float>(y1 + 0.15 * dy),
                               static_cast<float>(1.1 * dx), static_cast<float>(-1.3 * dy)))
    return false;
  const auto f = [](double v) { return static_cast<float>(v); };
  for (size_t i = 1; i < survey.size(); ++i)
    s.line(f(survey[i - 1].x), f(survey[i - 1].y), f(survey[i].x), f(survey[i].y), kSurvey);
  const float r = f(0.003 * dx);
  for (const SurveyPoint& q : survey) s.circle(f(q.x), f(q.y), r, kSurvey);
  for (size_t i = 1; i < im.points.size(); ++i)
    s.line(f(im.points[i - 1].x), f(im.points[i - 1].y), f(im.points[i].x), f(im.points[i].y), colour::midBlue);
  s.setFill(true, colour::midBlue);
  for (const SurveyPoint& q : im.points) s.circle(f(q.x), f(q.y), 1.6f * r, colour::midBlue);
  s.setFill(false, colour::midBlue);
  if (const auto w = largestDifference(im)) {
    s.line(f(w->x), f(w->surveyY), f(w->x), f(w->profileY), colour::brightRed);
    s.circle(f(w->x), f(w->surveyY), 2.5f * r, colour::brightRed);
    const double d = std::abs(w->surveyY - w->profileY);
    s.setLabel("largest", "largest difference " + generalText(std::round(d * 1000) / 1000) + " m",
               f(w->x + 0.01 * dx), f(std::max(w->surveyY, w->profileY) + 0.08 * dy), w->x > x0 + 0.6 * dx);
  }
  drawRulers(s, xr, yr, 10);
  return true;
}

}  // namespace cragwend
