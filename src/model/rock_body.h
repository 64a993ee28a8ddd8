// The rock body: the polygon centred on its centroid, each entry's distance
// and polar angle, the mass and moment of inertia of a prism of that cross
// section; and the operations of the rock shape window.
#pragma once

#include "model/verdict.h"

namespace cragwend {

struct Project;
struct RockBody;

// Polar angle of (x, y) in [0, 2 pi) with the axis cases and quadrant
// constants; (0, 0) leaves `unchanged` as it is.
float polarAngle(float x, float y, float unchanged);

// Centres xrock, yrock (entries 1..nrockpoints) on their centroid and fills
// rocktriarea, rockarea, the centroid, vertexradius, vertexangle0,
// vertexangle, xrockrot, yrockrot, rockinertia and rockmass, with the given
// thickness (m). Returns false, changing nothing, when the area is 0 or the
// polygon has more than 30 entries.
bool computeRockBody(RockBody& rock, double thickness);

// OK of frmrocktypes: validates, builds the chosen polygon, computes the
// body. done means the window is hidden.
Verdict okRockTypes(Project& p);

// Click of option n (1..14) of frmrocktypes: selects it and runs its click
// handling. Returns true for "User Defined": the window then hands over to
// the rock shape editor (a first choice of it also starts a new drawing).
bool clickRockOption(Project& p, int n);

// Reset of frmrocktypes: no option selected, no shape chosen.
void resetRockTypes(Project& p);

// Toolbar command "Rock Shape": flags 3 and 5 to recheck, the option of the
// current rocktype selected. The window is then shown.
void toolbarRockShape(Project& p);

}  // namespace cragwend
