// SPDX-License-Identifier: GPL-3.0-or-later
// The run state: the variables that input gathering, slope geometry, the
// run driver, the rock body and the motion engine share while rocks are
// dropped. Names, widths and bounds are those the model gives them: reals
// single precision, counts, flags and modes 16-bit, capacities and the
// maximum array size 32-bit; arrays from 1, step arrays from 0.
#pragma once

#include <cstdint>
#include <vector>

#include "base/bounded_array.h"
#include "model/rock_sources.h"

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

// Contact detection's copy of the slope: what stays the same while rocks
// are dropped, made with the segment geometry at every rock's start.
// A line a -> b's orient(a, b, p) as cross + xp fx + yp fy (m^2), for the
// tests of a whole box against the line.
struct DetectionLine {
  double cross = 0;   // xa yb - xb ya
  double fx = 0, fy = 0;  // ya - yb, xb - xa (m)
};
struct DetectionSegment {
  int16 k = 0;                                   // segment number
  float xa = 0, ya = 0, xb = 0, yb = 0;          // its first and second point, m
  float xmin = 0, xmax = 0, ymin = 0, ymax = 0;  // its box, m
  double cross = 0;     // xa yb - xb ya, the part of orient(a, b, p) that p leaves alone, m^2
  double margin = 0;    // 1e-6 m times the segment's length, the fixed part of its side margin, m^2
  float seglength = 0;  // m, never 0 (segments of no length have no line to cross)
  DetectionLine line;
};
struct DetectionCorner {
  int16 j = 0;  // slope point
  float xbefore = 0, ybefore = 0, x = 0, y = 0, xafter = 0, yafter = 0;  // the point and its neighbours, m
  double crossin = 0, crossout = 0;    // the fixed parts of orient along the incoming and outgoing lines, m^2
  double marginin = 0, marginout = 0;  // 1e-6 m times the incoming and outgoing lengths, m^2
  DetectionLine in, out;               // the incoming and the outgoing line
};
struct DetectionSlope {
  int16 nsegments = -1;  // segments it was made for; -1 not made
  float largest = 0;     // largest magnitude of a point co-ordinate, m; infinite when one is not a number
  float xmin = 0, xmax = 0, ymin = 0;  // the profile's extent: no ground lies outside it, m
  std::vector<DetectionSegment> segments;  // segments of non-zero length, in order
  std::vector<DetectionCorner> corners;    // the slope points that are corners, in order
};

// The gathered slope profile and its segments (segment k runs from point k
// to point k + 1).
struct SlopeState {
  int16 nslopepoints = 0;              // points of the profile
  int16 nsegments = 0;                 // nslopepoints - 1
  BoundedArray<float> xslope, yslope;  // point co-ordinates, m, 1..nslopepoints
  float xslopemin = 0, xslopemax = 0, yslopemin = 0, yslopemax = 0;  // profile extent, m
  // Segment geometry, 1..nsegments (slope geometry).
  BoundedArray<float> segdx, segdy;  // segment run and rise, m
  BoundedArray<float> segatn;        // segment inclination, atan(segdy / segdx), rad
  BoundedArray<float> segangle;      // direction of travel from point k to k + 1, rad in [0, 2 pi)
  BoundedArray<float> seglength;     // segment length, m
  // Segment properties, 1..nsegments (gathering).
  BoundedArray<float> enslope;      // normal coefficient of restitution en
  BoundedArray<float> etslope;      // minus the tangential coefficient of restitution, -et
  BoundedArray<float> endev, etdev;  // +/- deviations of en and et
  BoundedArray<float> rollres, rollresdev;       // rolling resistance and its +/- deviation
  BoundedArray<float> friction, frictiondev;     // friction coefficient mu and its +/- deviation
  BoundedArray<float> ledgedev;                  // +/- ledge deviation of the surface, degrees
  DetectionSlope detection;  // made by slope geometry from the points and segments above
};

// Where the results look and what catches rocks: the analysis points and the
// active nets, in the order of their windows.
struct AnalysisAndNets {
  BoundedArray<float> xanalysis;  // x of analysis point i, m, 0..nanalysis
  int16 nnets = 0;                // active nets
  BoundedArray<float> xnetbase, ynetbase, xnettop, ynettop;  // net base and top, m, 0..nnets
  BoundedArray<int32> netcapacity;                            // energy a net can absorb, J
  BoundedArray<int16> nethit;  // 1 once the current rock has broken net i, else 0
};

// The run's settings: the run window and the advanced options.
struct RunSettings {
  int32 nit = 0;       // rocks to drop (NIT, 16-bit in the run window; the runner may ask for more)
  int32 maxarray = 0;  // last step index a rock may store (its step arrays run 0..maxarray)
  float dt = 0;        // time increment of a step, s
  float enrock = 0, etrock = 0;  // restitution of the rock itself, normal and tangential
  // Cut-off velocities below which a rock stops bouncing, rolling or sliding:
  // normal and tangential, m/s, and angular, rad/s.
  float vncutbounce = 0, vtcutbounce = 0, wcutbounce = 0;
  float vncutroll = 0, vtcutroll = 0, wcutroll = 0;
  float vncutslide = 0, vtcutslide = 0, wcutslide = 0;
  int16 animate = 0;  // 1: the engine marks each step on the run plot
};

// The rock: its polygon about the centroid and its mass properties.
struct RockBody {
  int16 rocktype = 0;        // 1..14, 0 none
  int16 rocktypechosen = 0;  // 1 once a shape option has been clicked
  int16 nrockpoints = 0;     // entries with the closing one; 1 once the shape window exists
  PolygonArray xrock, yrock;  // polygon entries about the centroid, m
  float rockdensity = 0;      // kg/m^3
  float rockarea = 0;         // cross-section area, m^2
  float xrockcentroid = 0, yrockcentroid = 0;  // centroid of the polygon as entered, m
  PolygonArray rocktriarea;   // area of the triangle (centroid, entry j, entry j + 1), m^2
  PolygonArray vertexradius;  // distance of entry j from the centroid, m
  PolygonArray vertexangle0;  // polar angle of entry j at the start, rad
  PolygonArray vertexangle;   // polar angle of entry j now, rad
  PolygonArray xrockrot, yrockrot;  // offsets of entry j from the centre now, m
  float rockmass = 0;     // kg
  float rockinertia = 0;  // moment of inertia about the centroid, kg m^2
  // Dimension a of a disc or a sphere as typed (the lever of a round rock at
  // a vertex contact), m; kept in double so the engine's own conversion
  // decides, as for every other formula, whether it fits a single.
  double roundradius = 0;
};

// The start of every rock: the start position window's fields as gathered.
struct StartState {
  float xinitial = 0, yinitial = 0;  // centre at the start, m
  float vxinitial = 0, vyinitial = 0;  // velocity at the start, m/s
  float winitial = 0;                // spin at the start, rad/s
};

// Why a rock was abandoned (mode 5), set where the motion modes give it up.
enum AbandonReason : int16 {
  kNotAbandoned = 0,
  kTimeOut = 1,         // the step index passed maxarray: the rock used every step it may store
  kStepIndexOut = 2,    // the 16-bit step index itself ran out (past 32767)
  kNumericalFault = 3,  // an index outside an array or an arithmetic overflow, at any other point
  kLeftProfile = 4,     // the centre passed beyond the ends of the profile, or below its lowest point
};

// The rock being dropped: its steps so far and its vertices now.
struct CurrentRock {
  int16 step = 0;  // index of the step being computed
  int16 mode = 0;  // 1 flight, 2 roll or pivot, 3 slide, 4 stopped, 5 abandoned
  int16 endreason = 0;  // why mode became 5: an AbandonReason
  // Per step, 0..maxarray: centre position (m), velocity (m/s) and spin (rad/s).
  BoundedArray<float> xstep, ystep, vxstep, vystep, wstep;
  BoundedArray<int16> contactstep;  // 1 where the step met the slope, else 0
  // World positions of the vertices after and before the step, m, 1..nrockpoints.
  BoundedArray<float> xvertex, yvertex, xvertexprev, yvertexprev;
  BoundedArray<float> xrockrotprev, yrockrotprev;  // vertex offsets before the step, m
};

// The rock as the engine carries it between and within the stored steps:
// centre (m), velocity (m/s), spin (rad/s, positive counter-clockwise) and
// the turn of its polygon from the start orientation (rad, in [0, 2 pi);
// always 0 for a round rock, whose polygon keeps its orientation and whose
// spin is carried in w alone).
struct RockMotion {
  double x = 0, y = 0, vx = 0, vy = 0, w = 0, turn = 0;
};

// What a contact mode holds on to while the rock stays in touch with the
// slope: set when the contact begins, read by the mode at every step.
struct HeldContact {
  enum class Kind : int16 { None, Rolling, Pivot, Face };
  Kind kind = Kind::None;
  int16 seg = 0;     // segment rolled or slid on, or of a vertex pivot
  int16 vertex = 0;  // rock vertex of a vertex pivot; 0 for a corner pivot
  int16 corner = 0;  // slope point of a corner pivot; 0 for a vertex pivot
  int16 edge = 0;    // rock edge (from vertex edge to edge + 1) a corner pivot touches
  int16 back = 0, front = 0;  // face contact: its end vertices, first and last along the segment
  bool slipping = false;      // pivot: the contact point slides (Coulomb friction) instead of holding
  float mu = 0;               // friction coefficient of the contact, drawn when it began
  float rollres = 0;          // rolling resistance of the contact (rolling, pivots), drawn when it began
  double px = 0, py = 0;      // pivot: the point of the slope the rock turns about or slides on, m
  double bx = 0, by = 0;      // pivot: from the centre to the rock's contact point at turn 0, m
};

// Contacts a detection pass leaves out because the rock is already in them:
// the crossings of segments `seg` and `seg2` by the vertices in `vertices`
// (bit j for vertex j), and the slope points `corners`.
struct DetectionMask {
  int16 seg = 0, seg2 = 0;
  std::uint32_t vertices = 0;
  int16 corners[2] = {0, 0};
  bool empty() const { return vertices == 0 && corners[0] == 0 && corners[1] == 0; }
};

// Contact and flight state of the motion engine. Not reset between rocks or
// runs unless the engine says so.
struct ContactState {
  float flighttime = 0;     // time since the rock last left the slope, s
  int16 contactfound = 0;   // 1 when the last detection pass found a contact
  int16 vertexcontact = 0;  // 1: a rock vertex crossed a segment
  int16 cornercontact = 0;  // 1: a slope corner entered the rock
  int16 contactvertex = 0;  // the rock vertex of a vertex contact, 1..nrockpoints
  int16 contactseg = 0;     // the segment of the contact, 1..nsegments
  int16 contactcorner = 0;  // the slope point of a corner contact
  int16 contactedge = 0;    // the rock edge (vertex contactedge to contactedge + 1) holding it
  float maxdepth = 0;       // deepest penetration found by the pass, m
  float impactangle = 0;    // inclination of the surface struck, with its ledge deviation, rad
  int16 nbounces = 0;       // impacts of a round rock counted so far
  float xbounce = 0, ybounce = 0, xbounceprev = 0, ybounceprev = 0;  // centre at this and the last impact, m
  float bouncedist = 0;     // distance between the last two impacts, m
  // Contact detection runs its plain reference pass over every pair instead
  // of the pruned one (same results; for tests and benchmarks).
  bool plainDetection = false;
  // The rock now, the time left of the step being made (s; a step is
  // dt of the rock's time whatever happens in it), the contact a contact
  // mode holds and what detection leaves out meanwhile.
  RockMotion now;
  double stepleft = 0;
  bool stepcontact = false;  // the rock touched or held the slope in the step being made
  // Impacts and changes of mode in the last short span of the rock's time
  // (kEventWindow), and when that span began, s.
  int16 stepevents = 0;
  double eventsince = 0;
  // The turn the polygon's offsets were last made for (valid when offsetsSet).
  bool offsetsSet = false;
  double offsetsturn = 0;
  double reach = 0;  // the rock's largest vertex radius, m, set when it starts
  HeldContact held;
  DetectionMask mask;
};

// Zoom drag state of the plot windows and the rock shape editor's grid.
struct PlotInteraction {
  float xzoomstart = 0, yzoomstart = 0, xzoomend = 0, yzoomend = 0;
  int16 zoomdragging = 0;  // -1 while a right-button drag is in progress
  float xgridspace = 1, ygridspace = 1;
};

// The per-rock draws of a project with sources or rock populations.
struct DrawState {
  bool active = false;           // the project has sources or rock populations
  SourcesAndRocks sources;       // as confirmed
  std::vector<RockBody> bodies;  // each population's rock at its own dimensions
  int maxpoints = 0;             // the largest nrockpoints among the bodies
  StartState gathered;           // the start position's fields, for rocks of no source
  std::uint64_t seed = 0;        // of the per-rock random streams
};

// Everything input gathering, slope geometry, the run driver, the rock body
// and the motion engine share while rocks are dropped.
struct RunState {
  SlopeState slope;
  AnalysisAndNets targets;
  RunSettings settings;
  RockBody rock;
  StartState start;  // of the rock being dropped
  DrawState draws;
  CurrentRock cur;
  ContactState contact;
  PlotInteraction plot;
  // The runner's count of rocks, beyond the run window's NIT; 0: NIT.
  int32 rockcount = 0;
  // The number of the run's first rock: rock k of this run draws its random
  // streams as rock firstrock + k - 1 of a run from rock 1 (a shard).
  int32 firstrock = 1;
  // The runner's --keep-tracks: full tracks kept for rocks 1..keeptracks
  // only; -1: all when there are at most 32767 rocks, else 1000.
  int32 keeptracks = -1;
};

}  // namespace cragwend
