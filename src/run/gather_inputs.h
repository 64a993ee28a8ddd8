// Input gathering: copies the slope points, the segment coefficients, the
// analysis points, the active nets and the start of the rocks from the
// project record into the run state at the start of every run, so that the
// engine never reads a field text.
#pragma once

namespace cragwend {

struct Project;

// Reads every text by the field value rule; et is stored negated and a net's
// capacity is converted from kJ to J, rounded halves to even (a capacity
// beyond the 32-bit range is held at its largest value).
void gatherInputs(Project& p);

}  // namespace cragwend
