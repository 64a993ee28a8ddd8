// SPDX-License-Identifier: GPL-3.0-or-later
// Arrays with the bounds their variables are declared with (1 to n, or 0 to
// maxarray), re-created zero-filled. has(i) tells whether an index is inside
// the bounds; callers whose index can come from outside data check it first.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <vector>

namespace cragwend {

template <class T>
class BoundedArray {
 public:
  BoundedArray() = default;
  BoundedArray(int lo, int hi) { redim(lo, hi); }

  // Re-creates the array with bounds lo..hi, every entry zero. hi < lo gives
  // an empty array.
  void redim(int lo, int hi) {
    lo_ = lo;
    hi_ = hi;
    data_.assign(hi >= lo ? static_cast<size_t>(hi - lo + 1) : 0, T{});
  }
  bool has(int i) const { return i >= lo_ && i <= hi_; }
  int lo() const { return lo_; }
  int hi() const { return hi_; }
  bool empty() const { return data_.empty(); }

  T& operator()(int i) {
    assert(has(i));
    return data_[static_cast<size_t>(i - lo_)];
  }
  const T& operator()(int i) const {
    assert(has(i));
    return data_[static_cast<size_t>(i - lo_)];
  }
  // The value at i, or zero outside the bounds.
  T at_or_zero(int i) const { return has(i) ? (*this)(i) : T{}; }

 private:
  int lo_ = 0, hi_ = -1;
  std::vector<T> data_;
};

// A fixed array with bounds Lo..Hi for the whole program run.
template <class T, int Lo, int Hi>
class FixedArray {
 public:
  static constexpr int lo() { return Lo; }
  static constexpr int hi() { return Hi; }
  static constexpr bool has(int i) { return i >= Lo && i <= Hi; }
  T& operator()(int i) {
    assert(has(i));
    return data_[static_cast<size_t>(i - Lo)];
  }
  const T& operator()(int i) const {
    assert(has(i));
    return data_[static_cast<size_t>(i - Lo)];
  }
  void fill(T v) { data_.fill(v); }

 private:
  std::array<T, static_cast<size_t>(Hi - Lo + 1)> data_{};
};

}  // namespace cragwend
