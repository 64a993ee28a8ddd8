// SPDX-License-Identifier: GPL-3.0-or-later
// Impact response: the rock's velocities and spin just after a contact, the
// cut-off energy that stops a slow rock, the mode that the contact history
// of the last four steps chooses, and the bounce record of round rocks.
#pragma once

#include <optional>

#include "engine/geometry.h"

namespace cragwend {

struct EngineContext;
class UniformRandom;

// The sign of a perturbation "+/- r dev" from its first draw r: plus when
// 10 r, rounded to single precision, is greater than 5.
bool perturbationSign(float r);
// +/- r dev with two draws, the first for the sign and the second for r.
double perturbation(UniformRandom& rng, double dev);

// Computes the post-impact vystep, vxstep and wstep at index step from the
// state restored there, against a surface tilted within the segment's
// ledge deviation (vertex contact) or a horizontal one (corner contact).
// A vertex contact acts at the contact vertex, or at `face`, the middle of
// a face lying on the segment (faceContactPoint). The kinetic energy after
// the impact is at most the energy before. Returns the lever component ln
// (m): the centre's distance from the contact point along the surface
// normal; a round rock's radius a at a vertex contact.
float impactresponse(EngineContext& ctx, int mode, const std::optional<Point>& face = std::nullopt);

// 1/2 M vn^2 + 1/2 M vt^2 + 1/2 I w^2 (J): the energy below which a rock of
// the given cut-off velocities counts as stopped.
float cutoffenergy(const EngineContext& ctx, float vn, float vt, float w);

// Kinetic energy of the rock at step index s, 1/2 M (vy^2 + vx^2) + 1/2 I w^2 (J).
float kineticEnergy(const EngineContext& ctx, int s);

// Sets mode from contactstep at step - 3 .. step, with the messages of the
// calling mode (1, 2 or 3). Below step 3 the history cannot be read: the
// message is shown and the rock ends on an index fault.
void classifycontacts(EngineContext& ctx, int mode);

// Counts an impact of a round rock and records its centre position.
void recordbounce(EngineContext& ctx);

}  // namespace cragwend
