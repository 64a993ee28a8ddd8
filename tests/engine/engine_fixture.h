// SPDX-License-Identifier: GPL-3.0-or-later
// Fixtures of the engine tests.
//
// Two ways in: a project confirmed through the editors and run by the
// driver, as an engineer runs it (setSlopeRecord, confirmUserTriangle, then
// dropRock); or a run state built directly, for the cases that need a rock
// placed exactly (placeSlope, placeRock, startRock, runModes).
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "editors/rock_shape_editor.h"
#include "editors/rock_types_editor.h"
#include "editors/slope_editor.h"
#include "engine/contact_detection.h"
#include "engine/geometry.h"
#include "engine/held_contact.h"
#include "engine/impact_response.h"
#include "engine/motion_modes.h"
#include "engine/net_capture.h"
#include "engine/rock_pose.h"
#include "engine/slope_geometry.h"
#include "model/rock_body.h"
#include "model/rock_shapes.h"
#include "run/gather_inputs.h"
#include "run/open_project.h"
#include "run/project_sink.h"
#include "run/run_driver.h"
#include "support/project_fixture.h"

namespace cragwend {

// The engine's procedures on a project's own run state and generator, their
// marks and messages going where the ordinary run sends them.
inline void flightmode(Project& p) {
  ProjectEngine e(p);
  flightmode(e.ctx);
}
inline void rollmode(Project& p) {
  ProjectEngine e(p);
  rollmode(e.ctx);
}
inline void slidemode(Project& p) {
  ProjectEngine e(p);
  slidemode(e.ctx);
}
inline ContactKind detectcontact(Project& p, bool resetdepth, bool lastcorner) {
  ProjectEngine e(p);
  return detectcontact(e.ctx, resetdepth, lastcorner);
}
inline ImpactOutcome impactresponse(Project& p, int mode, const Contact& contact) {
  ProjectEngine e(p);
  return impactresponse(e.ctx, mode, contact);
}
inline NetPass passnet(Project& p, double xfrom, double yfrom) {
  ProjectEngine e(p);
  return passnet(e.ctx, xfrom, yfrom);
}

}  // namespace cragwend

namespace cragwend::test {

// Segment properties for placeSlope; the deviations default to 0 so that a
// fixture's impacts and slides are free of random perturbation.
struct SegmentProps {
  float en = 0.7f, et = 0.5f, endev = 0, etdev = 0;
  float rollres = 0.5f, rollresdev = 0, friction = 0.5f, frictiondev = 0, ledgedev = 0;
};

// Writes the slope points into frmcoordinates (rows after them emptied) and
// confirms the slope; the coefficient rows keep their texts.
inline void setSlopeRecord(Project& p, std::initializer_list<Point> points) {
  namespace fc = field::frmcoordinates;
  int row = 1;
  for (const Point& q : points) {
    p.record.setText(fc::Text1, row, std::to_string(q.x));
    p.record.setText(fc::Text2, row, std::to_string(q.y));
    ++row;
  }
  for (; row <= 50; ++row) {
    p.record.setText(fc::Text1, row, "");
    p.record.setText(fc::Text2, row, "");
  }
  ASSERT_TRUE(okSlope(p).done);
}

// Uniform deviations of every segment row (restitution, rolling, friction,
// ledge) in the record.
inline void setRecordDeviations(Project& p, const char* dev, const char* ledge) {
  namespace f1 = field::frmcoefficients;
  namespace f2 = field::frmcoefficients2;
  for (int i = 1; i <= 50; ++i) {
    if (p.record.text(f1::Text1, i).empty()) continue;
    p.record.setText(f1::Text4, i, dev);
    p.record.setText(f1::Text5, i, dev);
    p.record.setText(f2::Text4, i, dev);
    p.record.setText(f2::text6, i, dev);
    p.record.setText(f2::Text2, i, ledge);
  }
}

// Confirms the default project with a user-drawn triangle (counter-clockwise,
// 1.2 m base, 1 m high) as the rock.
inline void confirmUserTriangle(Project& p) {
  confirmAll(p, 1, "0.5");
  clickRockOption(p, 14);
  pressOnRock(p, 0.0f, 0.0f, true);
  pressOnRock(p, 1.2f, 0.0f, true);
  pressOnRock(p, 0.4f, 1.0f, true);
  ASSERT_TRUE(closeLoop(p).done);
  Verdict v = okRockTypes(p);
  ASSERT_TRUE(v.done) << v.message.text;
  ASSERT_EQ(p.run.rock.nrockpoints, 4);
}

// Gathers a confirmed project into the run state as the driver does before
// its first rock, for tests that watch a rock without the driver's redraw
// of the run plot at the end.
inline void gatherForRun(Project& p) {
  gatherInputs(p);
  ASSERT_TRUE(readRunSettings(p));
  computeSlopeGeometry(p.run.slope);
}

// Puts a slope straight into the run state, every segment with props.
inline void placeSlope(Project& p, const std::vector<Point>& points, const SegmentProps& props = {}) {
  SlopeState& s = p.run.slope;
  const int n = static_cast<int>(points.size());
  s.nslopepoints = static_cast<int16>(n);
  s.nsegments = static_cast<int16>(n - 1);
  s.xslope.redim(1, n);
  s.yslope.redim(1, n);
  int i = 1;
  for (const Point& q : points) {
    s.xslope(i) = q.x;
    s.yslope(i) = q.y;
    ++i;
  }
  for (auto* a : {&s.enslope, &s.etslope, &s.endev, &s.etdev, &s.rollres, &s.rollresdev, &s.friction,
                  &s.frictiondev, &s.ledgedev})
    a->redim(1, n - 1);
  for (int k = 1; k <= n - 1; ++k) {
    s.enslope(k) = props.en;
    s.etslope(k) = -props.et;
    s.endev(k) = props.endev;
    s.etdev(k) = props.etdev;
    s.rollres(k) = props.rollres;
    s.rollresdev(k) = props.rollresdev;
    s.friction(k) = props.friction;
    s.frictiondev(k) = props.frictiondev;
    s.ledgedev(k) = props.ledgedev;
  }
  computeSlopeGeometry(s);
  p.run.targets = {};
  for (auto* a : {&p.run.targets.xnetbase, &p.run.targets.ynetbase, &p.run.targets.xnettop, &p.run.targets.ynettop})
    a->redim(0, 0);
  p.run.targets.netcapacity.redim(0, 0);
  p.run.targets.nethit.redim(0, 0);
}

// Adds an active net from base to top with a capacity in J.
inline void placeNet(Project& p, Point base, Point top, int32 capacity) {
  AnalysisAndNets& t = p.run.targets;
  const int n = t.nnets + 1;
  auto grow = [n](auto& a) {
    auto old = a;
    a.redim(0, n);
    for (int i = 0; i < n; ++i) a(i) = old(i);
  };
  grow(t.xnetbase), grow(t.ynetbase), grow(t.xnettop), grow(t.ynettop), grow(t.netcapacity), grow(t.nethit);
  t.nnets = static_cast<int16>(n);
  t.xnetbase(n) = base.x, t.ynetbase(n) = base.y, t.xnettop(n) = top.x, t.ynettop(n) = top.y;
  t.netcapacity(n) = capacity;
}

// Builds rock `rocktype` (1..13) with density 2200 and thickness 1 into the
// run state, and its dimension a into the record (the lever of round rocks).
inline void placeRock(Project& p, int rocktype, double a, double b = 0, double h = 0) {
  RockBody& rb = p.run.rock;
  rb.rocktype = static_cast<int16>(rocktype);
  rb.rockdensity = 2200;
  const auto poly = shapePolygon(rocktype, a, b, 0, h);
  rb.nrockpoints = static_cast<int16>(poly.size());
  for (size_t j = 0; j < poly.size(); ++j) {
    rb.xrock(static_cast<int>(j) + 1) = poly[j].x;
    rb.yrock(static_cast<int>(j) + 1) = poly[j].y;
  }
  ASSERT_TRUE(computeRockBody(rb, 1.0));
  if (rocktype == 3) {
    rb.rockmass = static_cast<float>(2200 * 4.1887894f * a * a * a);
    rb.rockinertia = static_cast<float>(0.4 * rb.rockmass * a * a);
  }
  p.record.setText(field::frmrocktypes::text, 1, std::to_string(a));
  rb.roundradius = p.record.value(field::frmrocktypes::text, 1);
}

// Default run settings (the advanced options' defaults), no animation.
inline void defaultSettings(Project& p, int32 maxarray) {
  RunSettings& s = p.run.settings;
  s.nit = 1;
  s.maxarray = maxarray;
  s.dt = 0.01f;
  s.enrock = s.etrock = 0.5f;
  s.vncutbounce = s.vtcutbounce = 0.02f;
  s.wcutbounce = 0.05f;
  s.vncutroll = s.vtcutroll = s.wcutroll = 0.05f;
  s.vncutslide = s.vtcutslide = s.wcutslide = 0.05f;
  s.animate = 0;
}

// Starts the placed rock with its centre at (x, y) as the driver starts
// every rock: step arrays 0..maxarray, working copies, mode 1.
inline void startRock(Project& p, float x, float y, float vx = 0, float vy = 0, float w = 0) {
  RunState& r = p.run;
  CurrentRock& c = r.cur;
  const int n = r.rock.nrockpoints;
  for (auto* a : {&c.xvertexprev, &c.xvertex, &c.yvertexprev, &c.yvertex, &c.xrockrotprev, &c.yrockrotprev})
    a->redim(1, n);
  c.contactstep.redim(0, r.settings.maxarray);
  for (auto* a : {&c.vystep, &c.vxstep, &c.wstep, &c.xstep, &c.ystep}) a->redim(0, r.settings.maxarray);
  for (int i = 1; i <= r.targets.nnets; ++i) r.targets.nethit(i) = 0;
  for (int j = 1; j <= n; ++j) {
    r.rock.xrockrot(j) = r.rock.xrock(j);
    r.rock.yrockrot(j) = r.rock.yrock(j);
    r.rock.vertexangle(j) = r.rock.vertexangle0(j);
  }
  c.xstep(0) = x, c.ystep(0) = y, c.vxstep(0) = vx, c.vystep(0) = vy, c.wstep(0) = w;
  c.step = 0;
  c.mode = 1;
}

// Puts the started rock into motion m at step 1, a whole step to go, its
// vertices standing there, as a mode finds the rock it takes over.
inline void placeMotion(Project& p, const RockMotion& m) {
  RunState& r = p.run;
  CurrentRock& c = r.cur;
  ContactState& cs = r.contact;
  c.xstep(0) = static_cast<float>(m.x), c.ystep(0) = static_cast<float>(m.y);
  c.vxstep(0) = static_cast<float>(m.vx), c.vystep(0) = static_cast<float>(m.vy), c.wstep(0) = static_cast<float>(m.w);
  cs.now = m;
  cs.offsetsSet = false;
  cs.reach = rockReach(r.rock);
  releaseContact(cs);
  standVertices(r, poseOf(m));
  c.step = 1;
  cs.stepleft = r.settings.dt;
  cs.stepcontact = false;
  cs.stepevents = 0;
  cs.eventsince = 0;
}

// The placed rock takes hold of a contact, as an impact that leaves it on
// the slope would; its mode is set to the contact's.
inline int holdVertexPivot(Project& p, int k, int j) {
  ProjectEngine e(p);
  return p.run.cur.mode = static_cast<int16>(cragwend::holdVertexPivot(e.ctx, k, j));
}
inline int holdRolling(Project& p, int k) {
  ProjectEngine e(p);
  return p.run.cur.mode = static_cast<int16>(cragwend::holdRolling(e.ctx, k));
}
inline int holdCornerPivot(Project& p, int j, int edge) {
  ProjectEngine e(p);
  return p.run.cur.mode = static_cast<int16>(cragwend::holdCornerPivot(e.ctx, j, edge));
}
inline int holdFace(Project& p, int k, int back, int front) {
  ProjectEngine e(p);
  return p.run.cur.mode = static_cast<int16>(cragwend::holdFace(e.ctx, k, back, front));
}

// The driver's mode loop; returns the end mode. modes records every mode
// called, in order, when given. Like the driver's, it leaves step two past
// the rock's last stored step.
inline int runModes(Project& p, std::vector<int>* modes = nullptr) {
  CurrentRock& c = p.run.cur;
  while (c.mode >= 1 && c.mode <= 3) {
    if (modes) modes->push_back(c.mode);
    if (c.mode == 1) flightmode(p);
    else if (c.mode == 2) rollmode(p);
    else slidemode(p);
  }
  c.step = static_cast<int16>(c.step + 1);
  return c.mode;
}

}  // namespace cragwend::test
