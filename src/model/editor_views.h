// SPDX-License-Identifier: GPL-3.0-or-later
// What the editor windows show beyond the project record's texts: label
// captions, scroll positions, enabled fields, window-local flags. Core
// operations set these; the windows only display them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/fields.h"

namespace cragwend {

struct SlopeEditorView {
  std::string lblymax, lblorigin, lblxmax;  // preview extent labels
  std::string shownYmax, shownOrigin, shownXmax;  // the same with their axis and unit, as shown
  int scrollValue = 1;                       // first visible row, 1..26
  std::string importNote;                    // where an imported profile came from and its shift; "" none
};

struct RegionTableView {
  int scrollValue = 1;   // first visible row, 1..26
  int redRow = 0;        // row whose label is red (the last region), 0 none
};

struct RockTypesView {
  // Which of the dimension fields text(1..4) are shown (and enabled).
  std::array<bool, 5> dimensionShown{};
};

struct StartPositionView {
  std::int16_t rockplaced = 0;
  bool zoomActive = false;
  float zoomX0 = 0, zoomY0 = 0;
};

struct AnalysisPointsView {
  std::array<bool, 6> enabled{false, true, true, true, true, true};  // Text1(1..5)
};

struct NetsView {
  int scrollValue = 1;  // first visible net, 1..6
};

struct RockShapeEditorView {
  bool gridChecked = true;  // "Show &Grid"
  std::string Text1, Text2; // pointer readout
};

struct MissingDataView {
  std::array<bool, 8> Check{};  // Check(1..7) ticked when datastatus(i) is 10
};

// What an editor's window held when its toolbar command opened it: the
// completeness flags before the command lowered them, and the window's
// texts (with the drawn rock and the analysis count), so that OK or Cancel
// can tell whether anything changed.
struct EditSession {
  bool open = false;
  std::array<std::int16_t, 8> datastatus{};  // (1..7)
  std::vector<std::string> texts;
  std::vector<float> drawing;
};

struct RunWindowView {
  // The run plot holds the finished picture of the last run (or a zoom of
  // it), which the toolbar's "Run" keeps while the slope is the run's.
  bool showsRun = false;
};

struct EditorViews {
  SlopeEditorView frmcoordinates;
  RegionTableView frmcoefficients, frmcoefficients2;
  RockTypesView frmrocktypes;
  StartPositionView frmstartposition;
  AnalysisPointsView frmanalysispoints;
  NetsView frmnets;
  RockShapeEditorView frmrockshape;
  MissingDataView frmmissingdata;
  RunWindowView Form1;
  std::array<EditSession, kWindowCount> sessions;  // by Window
};

}  // namespace cragwend
