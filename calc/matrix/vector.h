#pragma once
// A 1-based single-precision vector with a range check on every element access.

#include <vector>

namespace qor::calc {

class Vector {
public:
  explicit Vector(int n = 0);  // n values, all 0; n of 0 or less gives an empty vector
  Vector(const Vector& other);
  Vector& operator=(const Vector& other);
  ~Vector() = default;

  // Storage for n values, all 0 (n of 0 or less: no storage). Storage that cannot be had throws
  // std::bad_alloc and leaves the vector as it was (so do the copies).
  void Initialize(int n);

  float& operator()(int i);
  float operator()(int i) const;
  int Count() const { return count_; }

private:
  float& Element(int i) const;

  int count_ = 0;
  // count + 1 values; slot 0 precedes element 1 and is unused. Empty when count is 0.
  mutable std::vector<float> data_;
};

}  // namespace qor::calc
