// SPDX-License-Identifier: GPL-3.0-or-later
// Run-time faults of the motion modes, and the checked access that raises
// them.
//
// A motion mode that meets an index outside an array's bounds (the step
// index past maxarray, step - 1 at step 0, segment 0, a vertex number past
// nrockpoints) or an arithmetic overflow (a non-finite or out-of-range
// result, a 16-bit counter past 32767) ends its rock with mode 5 and leaves
// everything it wrote before the fault. Every such case is checked
// explicitly here and reported as an EngineFault, which each mode catches at
// its own entry point; a fault never leaves the engine.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "base/bounded_array.h"
#include "model/run_state.h"

namespace cragwend {

struct EngineFault {
  enum class Kind { Index, Arithmetic };
  Kind kind;
};

[[noreturn]] inline void indexFault() { throw EngineFault{EngineFault::Kind::Index}; }
[[noreturn]] inline void arithmeticFault() { throw EngineFault{EngineFault::Kind::Arithmetic}; }

// Why a fault at step `step` gave the rock up: an index fault at or past
// maxarray is the rock running out of steps to store (a time out); the step
// counter at its 16-bit end is the step index running out; anything else
// (an index fault at step 0 from an impossible input, an overflow) is a
// numerical fault.
inline std::int16_t abandonReason(const EngineFault& f, int step, std::int32_t maxarray) {
  if (f.kind == EngineFault::Kind::Arithmetic && step >= INT16_MAX) return kStepIndexOut;
  if (f.kind == EngineFault::Kind::Index && step > 0 && step >= maxarray) return kTimeOut;
  if (f.kind == EngineFault::Kind::Index && maxarray <= 0) return kTimeOut;
  return kNumericalFault;
}

// Entry i of a, or an index fault when i is outside a's bounds.
template <class T>
T& at(BoundedArray<T>& a, int i) {
  if (!a.has(i)) indexFault();
  return a(i);
}
template <class T>
const T& at(const BoundedArray<T>& a, int i) {
  if (!a.has(i)) indexFault();
  return a(i);
}
template <class T, int Lo, int Hi>
T& at(FixedArray<T, Lo, Hi>& a, int i) {
  if (!a.has(i)) indexFault();
  return a(i);
}
template <class T, int Lo, int Hi>
const T& at(const FixedArray<T, Lo, Hi>& a, int i) {
  if (!a.has(i)) indexFault();
  return a(i);
}

// A formula's double-precision value rounded to the single precision it is
// stored in; an arithmetic fault when it is not finite or beyond the single
// range (a division by zero lands here too).
inline float singleOrFault(double v) {
  if (!(std::fabs(v) <= static_cast<double>(FLT_MAX))) arithmeticFault();
  return static_cast<float>(v);
}

// n + 1 for a 16-bit counter (the step index, the bounce count).
inline std::int16_t plusOne(std::int16_t n) {
  if (n == INT16_MAX) arithmeticFault();
  return static_cast<std::int16_t>(n + 1);
}

}  // namespace cragwend
