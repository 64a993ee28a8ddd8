// SPDX-License-Identifier: GPL-3.0-or-later
// A surveyed profile brought into the slope co-ordinates editor: checked
// (at least two points, x never going back), simplified to the 50 rows the
// editor has, shifted so that every co-ordinate is inside the editor's range,
// and written into the rows as if typed, unconfirmed.
//
// Simplification keeps the points that matter most to the shape: starting
// from the first and the last point, it adds, one at a time, the survey point
// that lies furthest above or below the simplified profile (measured
// vertically, the way the slope's surface is felt by a rock), until 50 points
// are kept or every survey point lies on the simplified profile. The largest
// vertical difference left is what the engineer is shown before accepting.
#pragma once

#include <string>
#include <vector>

#include "base/verdict.h"

namespace cragwend {

struct Project;

// One point of a surveyed profile, in metres, with where it came from (the
// line of a text file, the vertex of a drawing's polyline, 1-based).
struct SurveyPoint {
  double x = 0;
  double y = 0;
  int place = 0;
};

// A profile as read from a file.
struct SurveyProfile {
  SurveyProfile() = default;
  SurveyProfile(std::vector<SurveyPoint> pts, std::string place, std::string file,
                std::vector<std::string> names = {})
      : points(std::move(pts)), placeName(std::move(place)), source(std::move(file)), materials(std::move(names)) {}

  std::vector<SurveyPoint> points;
  std::string placeName = "line";  // what `place` counts: "line" or "vertex"
  std::string source;              // the file's name, for the import's note
  // The material of the surface from points[i] to the next, at [i]; empty
  // when the file names none.
  std::vector<std::string> materials;
  std::vector<std::string> remarks;  // what the reader says of the file (the columns taken, arcs straightened)
};

// The slope editor's rows and the range a co-ordinate must lie in: above 0
// (a 0 ends the profile) and below kSlopeCoordinateLimit, so that the extents
// (which start from 999999) and single precision keep centimetres.
constexpr int kSlopeRows = 50;
constexpr double kSlopeCoordinateLimit = 100000;
// Where a shifted axis puts its smallest value, in metres (before rounding
// the offset to a whole metre).
constexpr double kShiftedMinimum = 10;

struct SimplifiedProfile {
  std::vector<SurveyPoint> points;  // a subsequence of the survey, first and last kept
  double largestDifference = 0;     // m, largest vertical survey-to-simplified distance
};

// Keeps at most maxPoints (>= 2) of points (x never decreasing); all of
// them when there are no more than maxPoints.
SimplifiedProfile simplifyProfile(const std::vector<SurveyPoint>& points, int maxPoints = kSlopeRows);

// The offsets (m) that bring every point into the editor's range: 0 for an
// axis already inside it; otherwise a whole number of metres that puts the
// axis's smallest value at kShiftedMinimum or just above. False with the
// reason when an axis spans more than the range holds.
bool slopeRangeOffset(const std::vector<SurveyPoint>& points, double& xoffset, double& yoffset, std::string& error);

struct ProfileImport {
  std::vector<SurveyPoint> points;  // simplified and shifted, ready for the rows
  std::vector<SurveyPoint> survey;  // every point of the file, shifted the same
  int surveyPoints = 0;             // points in the file
  double xoffset = 0, yoffset = 0;  // m, added to the survey's co-ordinates
  double largestDifference = 0;     // m, vertical, survey against simplified
  std::string note;                 // the import's note, kept with the slope editor
  std::vector<std::string> materials;  // region i's material at [i - 1]; empty when the file names none
  std::vector<std::string> remarks;  // the reader's, shown with the summary
};

// Checks, simplifies and shifts a profile. False with a message naming the
// line (or vertex) when the profile cannot be used.
bool prepareProfileImport(const SurveyProfile& profile, ProfileImport& out, std::string& error);

// What the engineer is shown before accepting (and the runner prints): the
// points, the offset and the largest vertical difference, one per line.
std::string profileImportSummary(const ProfileImport& import);

// For each region j (1-based, [j - 1]) of the imported profile, the region
// of the slope now in the editor whose coefficients it takes: the one its
// midpoint lies on, else the nearest one. Without a slope of two points, a
// region takes its own row, or the last row above it that holds values.
std::vector<int> importedRegionSources(const Project& p, const ProfileImport& import);

// What the import does to the coefficient tables, for the engineer before
// accepting and for the note after: every region filled from the present
// slope's regions, both coefficient editors to be confirmed again.
std::string profileImportRegionsText(const Project& p, const ProfileImport& import);

// Writes the imported points into rows 1..n of the slope editor and empties
// the rows after them, each through the record as typing would (so the
// preview redraws); fills the n - 1 regions' rows of both coefficient
// editors from importedRegionSources (new regions would otherwise read 0);
// the slope, the groups that depend on it and both coefficient groups are
// left to be confirmed again, and the import's note is kept with the editor.
// When the file named materials, they become the regions' material names
// (the caller may fill their coefficients from the material library).
void applyProfileImport(Project& p, const ProfileImport& import);

}  // namespace cragwend
