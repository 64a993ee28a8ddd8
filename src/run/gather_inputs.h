// SPDX-License-Identifier: GPL-3.0-or-later
// Input gathering: copies the slope points, the segment coefficients, the
// analysis points, the active nets and the start of the rocks from the
// project record into the run state at the start of every run, so that the
// engine never reads a field text.
#pragma once

#include "base/verdict.h"
#include "model/fields.h"
#include "model/run_state.h"

namespace cragwend {

struct Project;

// Reads every text by the field value rule; et is stored negated and a net's
// capacity is converted from kJ to J, rounded halves to even (a capacity
// beyond the 32-bit range is held at its largest value). Refused, with a
// message naming the field by its editor, row and column, when a value's
// single-precision form is not finite, or what follows from it is not: a
// segment's length, a net's capacity in J, the rock's area, mass or
// inertia, the kinetic energy at the start. The run must not start then.
Verdict gatherInputs(Project& p);

// What the editors' OK and a run read of from's record, into to's through
// its change handling: every field's text, the drawn rock, the count of
// analysis points and the groups' completeness flags.
void copyRecordInputs(const Project& from, Project& to);

// The advanced options' numbers that a run keeps as singles, with where it
// keeps them: all but "Max Array Size", a whole number.
struct SingleSetting {
  FieldId field;
  float RunSettings::*value;
};
inline constexpr SingleSetting kSingleSettings[] = {
    {field::frmadvanced::Text9, &RunSettings::dt},           {field::frmadvanced::Text11, &RunSettings::enrock},
    {field::frmadvanced::Text23, &RunSettings::etrock},      {field::frmadvanced::Text1, &RunSettings::vncutbounce},
    {field::frmadvanced::Text2, &RunSettings::vtcutbounce},  {field::frmadvanced::Text3, &RunSettings::wcutbounce},
    {field::frmadvanced::Text4, &RunSettings::vncutroll},    {field::frmadvanced::Text5, &RunSettings::vtcutroll},
    {field::frmadvanced::Text6, &RunSettings::wcutroll},     {field::frmadvanced::Text7, &RunSettings::vncutslide},
    {field::frmadvanced::Text8, &RunSettings::vtcutslide},   {field::frmadvanced::Text10, &RunSettings::wcutslide},
};

// Those numbers must fit a single as well.
Verdict checkRunSettings(const Project& p);

}  // namespace cragwend
