// SPDX-License-Identifier: GPL-3.0-or-later
// What summarise analysis points leaves after a run: the passage counts, the
// sample lists the histograms read, and the texts of the summary window.
// Also the window titles that the results drawings set, so the windows only
// show them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/bounded_array.h"

namespace cragwend {

// A table of samples indexed (b, i): passage b 0..maxcount, analysis point i.
class SampleTable {
 public:
  void redim(int maxcount, int npoints) {
    maxcount_ = maxcount;
    npoints_ = npoints;
    data_.assign(static_cast<size_t>(maxcount + 1) * static_cast<size_t>(npoints), 0.0f);
  }
  bool has(int b, int i) const { return b >= 0 && b <= maxcount_ && i >= 1 && i <= npoints_; }
  float& operator()(int b, int i) { return data_[index(b, i)]; }
  float operator()(int b, int i) const { return has(b, i) ? data_[index(b, i)] : 0.0f; }
  int maxcount() const { return maxcount_; }

 private:
  size_t index(int b, int i) const {
    return static_cast<size_t>(i - 1) * static_cast<size_t>(maxcount_ + 1) + static_cast<size_t>(b);
  }
  int maxcount_ = -1, npoints_ = 0;
  std::vector<float> data_;
};

// Row order of a summary panel.
enum SummaryRow {
  txtmaxxvelocity = 1, txtminxvelocity, txtmaxyvelocity, txtminyvelocity, txtmaxomega,
  txtminomega, txtmaxabsvelocity, txtminabsvelocity, txtmaxke, txtminke
};

// Titles of the results windows (the framed Label1 above their plots).
struct ResultTitles {
  std::string frmhisto1_Label1;
  std::string frmrockposition_Label1;
};

struct AnalysisSummary {
  bool available = false;                  // a run with analysis points has completed
  // Passages per point, 1..nanalysis of that run. 32-bit: many rocks that
  // cross a point back and forth can pass it more than 32767 times.
  BoundedArray<std::int32_t> ncrossings;
  BoundedArray<float> xpoint;              // 1..nanalysis: x of each point in that run
  SampleTable vycross, vxcross, wcross, vabscross, kecross;
  // Texts of frmoutput: panel i 1..5, row 1..10 (SummaryRow); "" until filled.
  std::array<std::array<std::string, 11>, 6> texts{};
  ResultTitles titles;
};

}  // namespace cragwend
