/*
 * Stores a 1-based vector in a zero-based buffer with one spare slot in front, so index i
 * addresses slot i without any subtraction.
 */
#include "vector.h"

#include "matrix_error.h"

namespace qor::calc {

Vector::Vector(int n) { Initialize(n); }

Vector::Vector(const Vector& other) : count_(other.count_), data_(other.data_) {}

Vector& Vector::operator=(const Vector& other) {
  if (this == &other) return *this;
  data_ = other.data_;  // an empty vector gives an empty vector
  count_ = other.count_;
  return *this;
}

void Vector::Initialize(int n) {
  const int count = n > 0 ? n : 0;
  // Three values take four slots, 0 to 3. The count is set only after this succeeds, so a failed
  // allocation leaves the old count matching the old storage.
  data_.assign(count > 0 ? static_cast<std::size_t>(count) + 1 : 0, 0.0f);
  count_ = count;
}

float& Vector::Element(int i) const {
  if (i < 1 || i > count_) MatrixError("%s%s%s()", kVectorErrorLine, kIndexOutOfRange, "\nOperator: ");
  return data_[static_cast<std::size_t>(i)];
}

float& Vector::operator()(int i) { return Element(i); }
float Vector::operator()(int i) const { return Element(i); }

}  // namespace qor::calc
