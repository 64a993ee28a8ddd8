// SPDX-License-Identifier: GPL-3.0-or-later
// Small fixed-width vectors for the per-vertex loops of the engine (the
// compiler's vector extension: the same operations on every lane, each one
// IEEE arithmetic as on a single value, so a lane gives the bits the scalar
// formula gives).
#pragma once

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace cragwend {

using Lanes4 = float __attribute__((vector_size(16)));  // four singles
using Mask4 = int __attribute__((vector_size(16)));       // a comparison of two Lanes4: -1 true, 0 false
using Lanes2d = double __attribute__((vector_size(16)));  // two doubles
using Lanes2l = decltype(Lanes2d{} < Lanes2d{});         // two 64-bit integers; a comparison of two Lanes2d
using Lanes2f = float __attribute__((vector_size(8)));     // two singles

inline Lanes2d lanes2d(double x) { return Lanes2d{x, x}; }
// Lanes of these bits.
inline Lanes2d doublesOf(Lanes2l b) {
  Lanes2d x;
  std::memcpy(&x, &b, sizeof x);
  return x;
}
// The bits of both lanes as integers.
inline Lanes2l bitsOf(Lanes2d x) {
  Lanes2l b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}
// v[0..1] in double.
inline Lanes2d loadLanes2d(const float* v) {
#ifdef __SSE2__
  return _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(v))));
#else
  return Lanes2d{v[0], v[1]};
#endif
}
// Each lane rounded to single precision, into v[0..1].
inline void storeLanes2f(float* v, Lanes2d x) {
#ifdef __SSE2__
  _mm_storel_epi64(reinterpret_cast<__m128i*>(v), _mm_castps_si128(_mm_cvtpd_ps(x)));
#else
  v[0] = static_cast<float>(x[0]), v[1] = static_cast<float>(x[1]);
#endif
}
// Each lane rounded to single precision and back.
inline Lanes2d roundedToSingle(Lanes2d x) {
#ifdef __SSE2__
  return _mm_cvtps_pd(_mm_cvtpd_ps(x));
#else
  return Lanes2d{static_cast<double>(static_cast<float>(x[0])), static_cast<double>(static_cast<float>(x[1]))};
#endif
}
// |x| of each lane.
inline Lanes2d absLanes(Lanes2d x) { return doublesOf(bitsOf(x) & ~(Lanes2l{1, 1} << 63)); }

// v[0..3].
inline Lanes4 loadLanes4(const float* v) {
  Lanes4 x;
  std::memcpy(&x, v, sizeof x);
  return x;
}

// Lane by lane: the lesser, the greater (either where one is a NaN).
inline Lanes4 minLanes(Lanes4 a, Lanes4 b) {
#ifdef __SSE2__
  return _mm_min_ps(a, b);
#else
  return b < a ? b : a;
#endif
}
inline Lanes4 maxLanes(Lanes4 a, Lanes4 b) {
#ifdef __SSE2__
  return _mm_max_ps(a, b);
#else
  return b > a ? b : a;
#endif
}
// All bits set in the lanes where a or b is a NaN.
inline Mask4 unordered(Lanes4 a, Lanes4 b) {
#ifdef __SSE2__
  return reinterpret_cast<Mask4>(_mm_cmpunord_ps(a, b));
#else
  return (a != a) | (b != b);
#endif
}
inline bool anyLane(Mask4 m) { return (m[0] | m[1] | m[2] | m[3]) != 0; }
// The least and the greatest of the four lanes (no NaN among them).
inline float lowestLane(Lanes4 x) { return std::min(std::min(x[0], x[1]), std::min(x[2], x[3])); }
inline float highestLane(Lanes4 x) { return std::max(std::max(x[0], x[1]), std::max(x[2], x[3])); }

// to[0..n-1] = from[0..n-1], four at a time (the last four may overlap the
// ones before); the two must not overlap.
inline void copyFloats(float* to, const float* from, int n) {
  if (n < 4) {
    for (int i = 0; i < n; ++i) to[i] = from[i];
    return;
  }
  for (int i = 0;; i += 4) {
    const int at = i + 4 <= n ? i : n - 4;
    std::memcpy(to + at, from + at, 4 * sizeof(float));
    if (at + 4 >= n) return;
  }
}

}  // namespace cragwend
