// The run state: the variables that input gathering, slope geometry, the
// run driver, the rock body and the motion engine share while rocks are
// dropped. Names, widths and bounds are those the model gives them: reals
// single precision, counts, flags and modes 16-bit, capacities and the
// maximum array size 32-bit; arrays from 1, step arrays from 0.
#pragma once

#include <cstdint>

#include "model/bounded_array.h"

namespace cragwend {

using int16 = std::int16_t;
using int32 = std::int32_t;

// Completeness flags datastatus(1..7): 0 never confirmed, 2 to recheck,
// 10 confirmed.
using Datastatus = FixedArray<int16, 1, 7>;
inline constexpr int16 kConfirmed = 10;
inline constexpr int16 kRecheck = 2;

// Quadrant constants: the single-precision numbers nearest the six-decimal
// values, slightly below the true multiples of pi.
inline constexpr float kHalfPi = 1.570796f;
inline constexpr float kPi = 3.141592f;
inline constexpr float kThreeHalfPi = 4.712388f;
inline constexpr float kTwoPi = 6.283184f;

inline constexpr int kPolygonCapacity = 30;
using PolygonArray = FixedArray<float, 1, kPolygonCapacity>;

struct SlopeState {
  int16 nslopepoints = 0;
  int16 nsegments = 0;
  BoundedArray<float> xslope, yslope;  // 1..nslopepoints
  float xslopemin = 0, xslopemax = 0, yslopemin = 0, yslopemax = 0;
  // Segment geometry, 1..nsegments (slope geometry).
  BoundedArray<float> segdx, segdy, segatn, segangle, seglength;
  // Segment properties, 1..nsegments (gathering); etslope holds -et.
  BoundedArray<float> enslope, etslope, endev, etdev;
  BoundedArray<float> rollres, rollresdev, friction, frictiondev, ledgedev;
};

struct AnalysisAndNets {
  BoundedArray<float> xanalysis;  // 0..nanalysis
  int16 nnets = 0;
  BoundedArray<float> xnetbase, ynetbase, xnettop, ynettop;  // 0..nnets
  BoundedArray<int32> netcapacity;                            // J
  BoundedArray<int16> nethit;
};

struct RunSettings {
  int16 nit = 0;
  int32 maxarray = 0;
  float dt = 0;
  float enrock = 0, etrock = 0;
  float vncutbounce = 0, vtcutbounce = 0, wcutbounce = 0;
  float vncutroll = 0, vtcutroll = 0, wcutroll = 0;
  float vncutslide = 0, vtcutslide = 0, wcutslide = 0;
  int16 animate = 0;
};

struct RockBody {
  int16 rocktype = 0;        // 1..14, 0 none
  int16 rocktypechosen = 0;  // 1 once a shape option has been clicked
  int16 nrockpoints = 0;     // entries with the closing one; 1 once the shape window exists
  PolygonArray xrock, yrock;
  float rockdensity = 0;
  float rockarea = 0;
  float xrockcentroid = 0, yrockcentroid = 0;
  PolygonArray rocktriarea, vertexradius, vertexangle0, vertexangle;
  PolygonArray xrockrot, yrockrot;
  float rockmass = 0;
  float rockinertia = 0;
};

struct CurrentRock {
  int16 step = 0;
  int16 mode = 0;  // 1 flight, 2 roll or pivot, 3 slide, 4 stopped, 5 abandoned
  BoundedArray<float> xstep, ystep, vxstep, vystep, wstep;  // 0..maxarray
  BoundedArray<int16> contactstep;
  BoundedArray<float> xvertex, yvertex, xvertexprev, yvertexprev;  // 1..nrockpoints
  BoundedArray<float> xrockrotprev, yrockrotprev;
};

// Contact and flight state of the motion engine. Not reset between rocks or
// runs unless the engine says so.
struct ContactState {
  float flighttime = 0;
  int16 contactfound = 0;
  int16 vertexcontact = 0;
  int16 cornercontact = 0;
  int16 contactvertex = 0;
  int16 contactseg = 0;
  int16 contactcorner = 0;
  float maxdepth = 0;
  float impactangle = 0;
  int16 nbounces = 0;
  float xbounce = 0, ybounce = 0, xbounceprev = 0, ybounceprev = 0;
  float bouncedist = 0;
  // Contact detection runs its plain reference pass over every pair instead
  // of the pruned one (same results; for tests and benchmarks).
  bool plainDetection = false;
};

// Zoom drag state of the plot windows and the rock shape editor's grid.
struct PlotInteraction {
  float xzoomstart = 0, yzoomstart = 0, xzoomend = 0, yzoomend = 0;
  int16 zoomdragging = 0;  // -1 while a right-button drag is in progress
  float xgridspace = 1, ygridspace = 1;
};

struct RunState {
  SlopeState slope;
  AnalysisAndNets targets;
  RunSettings settings;
  RockBody rock;
  CurrentRock cur;
  ContactState contact;
  PlotInteraction plot;
};

}  // namespace cragwend
