// SPDX-License-Identifier: GPL-3.0-or-later
// Small random projects for whole runs, built from a string of bytes: a
// profile of two to eight points (overhangs, repeated points and extreme
// co-ordinates included), extreme coefficients, one of the thirteen shapes
// or a random drawn polygon, a start above the profile, and one to three
// rocks of at most a few thousand steps. Shared by the run fuzz target and
// the regression test that replays its seed corpus.
#pragma once

#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <string>

#include "base/number_text.h"

#include "editors/rock_shape_editor.h"
#include "editors/rock_types_editor.h"
#include "editors/slope_editor.h"
#include "run/confirm_groups.h"
#include "run/open_project.h"
#include "run/run_driver.h"

namespace cragwend::fuzzing {

// Hands out the bytes one by one; 0 once they are used up.
class ByteSource {
 public:
  ByteSource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  unsigned next() { return pos_ < size_ ? data_[pos_++] : 0u; }
  template <std::size_t N>
  const char* pick(const char* const (&choices)[N]) {
    return choices[next() % N];
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

inline const char* const kCoordinates[] = {"10", "20", "50", "80", "100", "150", "0.001", "1e-6",
                                           "1e6", "1e30", "-5", "33.3", "-1e6", "2.5"};
inline const char* const kCoefficients[] = {"0.5", "0.3", "0.5", "0.7", "0.2", "0", "1", "1e-30", "0.999999", "1e-7"};
inline const char* const kDeviations[] = {"0.05", "0", "0.05", "1", "10", "1e30", "-1"};
inline const char* const kLedges[] = {"0", "10", "180", "-180", "90", "45"};
inline const char* const kDimensions[] = {"0.5", "1", "0.5", "2", "0.01", "10", "1e-3", "100", "1e6"};
inline const char* const kVelocities[] = {"0", "0", "0", "5", "-5", "100", "1e4", "-1e4", "0.001", "1e15"};
inline const char* const kSpins[] = {"0", "0", "1", "-10", "1e3", "1e12"};
inline const char* const kTimeIncrements[] = {"0.01", "0.01", "0.01", "0.001", "0.1", "1", "1e-5"};
inline const char* const kMaxArrays[] = {"3000", "3000", "2000", "200"};
inline const char* const kCutOffs[] = {"0.05", "0.05", "0.5", "0.02", "0", "1", "1e-6", "100"};

// What one random run gave.
struct RandomRun {
  bool ran = false;       // every group was confirmed and the run started
  RunOutcome outcome;
  double seconds = 0;
};

// Three times in four a walk from (10, 80) down and to the right, with
// steps back (overhangs) and steps of nothing (repeated points); otherwise
// points from the palette of co-ordinates, extremes included.
inline void setSlope(Project& p, ByteSource& in) {
  namespace fc = field::frmcoordinates;
  for (int i = 1; i <= 50; ++i) {
    p.record.setText(fc::Text1, i, "");
    p.record.setText(fc::Text2, i, "");
  }
  const int n = 2 + static_cast<int>(in.next() % 7);
  const bool walk = in.next() % 4 != 0;
  const double dxs[] = {20, 10, 5, 0, -8, 30}, dys[] = {-20, -10, -5, 0, 5, -30, 0.5};
  double x = 10, y = 80;
  for (int i = 1; i <= n; ++i) {
    if (walk) {
      if (i > 1) {
        x = std::max(1.0, x + dxs[in.next() % 6]);
        y = std::max(1.0, y + dys[in.next() % 7]);
      }
      p.record.setText(fc::Text1, i, generalText(x));
      p.record.setText(fc::Text2, i, generalText(y));
      continue;
    }
    const bool repeat = i > 1 && in.next() % 4 == 0;
    p.record.setText(fc::Text1, i, repeat ? p.record.text(fc::Text1, i - 1) : std::string(in.pick(kCoordinates)));
    p.record.setText(fc::Text2, i, repeat ? p.record.text(fc::Text2, i - 1) : std::string(in.pick(kCoordinates)));
  }
}

inline void setCoefficients(Project& p, ByteSource& in) {
  namespace f1 = field::frmcoefficients;
  namespace f2 = field::frmcoefficients2;
  for (int i = 1; i <= 8; ++i) {
    p.record.setText(f1::Text1, i, in.pick(kCoefficients));
    p.record.setText(f1::Text2, i, in.pick(kCoefficients));
    p.record.setText(f1::Text4, i, in.pick(kDeviations));
    p.record.setText(f1::Text5, i, in.pick(kDeviations));
    p.record.setText(f2::Text1, i, in.pick(kCoefficients));
    p.record.setText(f2::Text3, i, in.pick(kCoefficients));
    p.record.setText(f2::Text2, i, in.pick(kLedges));
    p.record.setText(f2::Text4, i, in.pick(kDeviations));
    p.record.setText(f2::text6, i, in.pick(kDeviations));
  }
}

// One of the thirteen shapes with random dimensions, or a drawn polygon of
// three to eight grid points (which may cross itself or repeat a point).
inline void setRock(Project& p, ByteSource& in) {
  namespace fr = field::frmrocktypes;
  const int type = 1 + static_cast<int>(in.next() % 14);
  clickRockOption(p, type);
  for (int i = 1; i <= 4; ++i) p.record.setText(fr::text, i, in.pick(kDimensions));
  p.record.setText(fr::Text1, in.pick(kDimensions));
  if (type != 14) return;
  const int n = 3 + static_cast<int>(in.next() % 6);
  for (int i = 0; i < n; ++i)
    pressOnRock(p, static_cast<float>(in.next() % 21), static_cast<float>(in.next() % 11), true);
  closeLoop(p);
}

inline void setStartAndSettings(Project& p, ByteSource& in) {
  namespace fs = field::frmstartposition;
  namespace fa = field::frmadvanced;
  const SlopeState& s = p.run.slope;
  const double fraction = 0.1 + 0.2 * (in.next() % 5);
  const double heights[] = {1, 2, 5, 30};
  p.record.setText(fs::Text5, std::to_string(s.xslopemin + fraction * (s.xslopemax - s.xslopemin)));
  p.record.setText(fs::Text6, std::to_string(s.yslopemax + heights[in.next() % 4]));
  p.record.setText(fs::Text7, in.pick(kVelocities));
  p.record.setText(fs::Text8, in.pick(kVelocities));
  p.record.setText(fs::Text10, in.pick(kSpins));
  p.record.setText(fa::Text9, in.pick(kTimeIncrements));
  p.record.setText(fa::Text12, in.pick(kMaxArrays));
  p.record.setText(fa::Text11, in.pick(kCoefficients));
  p.record.setText(fa::Text23, in.pick(kCoefficients));
  for (FieldId f : {fa::Text1, fa::Text2, fa::Text3, fa::Text4, fa::Text5, fa::Text6, fa::Text7, fa::Text8, fa::Text10})
    p.record.setText(f, in.pick(kCutOffs));
  p.record.setText(field::Form1::Text24, std::to_string(1 + in.next() % 3));
}

// Builds the project from the bytes, confirms every group through the
// editors' OK (a refusal ends it: that project is not a run) and drops the
// rocks.
inline RandomRun randomRun(OpenProject& p, const std::uint8_t* data, std::size_t size) {
  ByteSource in(data, size);
  setSlope(p, in);
  setCoefficients(p, in);
  setRock(p, in);
  RandomRun result;
  if (!okSlope(p).done) return result;
  setStartAndSettings(p, in);
  if (!confirmEveryGroup(p).done) return result;
  const auto start = std::chrono::steady_clock::now();
  result.outcome = dropRock(p);
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.ran = result.outcome.status == RunOutcome::Status::Completed;
  return result;
}

// What must hold for every run: each rock ended at rest (4) or abandoned
// (5), and every stored number is finite. Empty when it holds.
inline std::string runFault(const Project& p) {
  for (int k = 1; k <= p.results.rocks(); ++k) {
    const int m = p.results.endmode(k);
    if (m != 4 && m != 5) return "rock " + std::to_string(k) + " ended with mode " + std::to_string(m);
    for (int s = 0; s <= p.results.nsteps(k); ++s)
      for (float v : {p.results.xhist(s, k), p.results.yhist(s, k), p.results.vxhist(s, k), p.results.vyhist(s, k),
                      p.results.whist(s, k), p.results.vabshist(s, k), p.results.kehist(s, k)})
        if (!std::isfinite(v)) return "rock " + std::to_string(k) + " holds a non-finite value at step " + std::to_string(s);
  }
  return {};
}

}  // namespace cragwend::fuzzing
