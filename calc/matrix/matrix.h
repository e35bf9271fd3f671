#pragma once
// A 1-based single-precision matrix with range-checked access.

#include "matrix_storage.h"
#include "vector.h"

namespace qor::calc {

class Matrix {
public:
  Matrix() = default;
  Matrix(int rows, int cols);  // all values 0
  Matrix(const Matrix& other);
  Matrix& operator=(const Matrix& other);

  // Storage for rows x cols values, all 0.
  void Initialize(int rows, int cols);
  // New storage (all 0) when a dimension differs; else nothing happens.
  void Resize(int rows, int cols);

  float& operator()(int i, int j);
  float operator()(int i, int j) const;

  Vector GetColumn(int j) const;
  void SetColumn(int j, const Vector& column);

  int Rows() const { return storage_.Rows(); }
  int Cols() const { return storage_.Cols(); }
  int Size() const { return storage_.Size(); }
  const MatrixStorage& Storage() const { return storage_; }

private:
  float& Element(int i, int j) const;

  mutable MatrixStorage storage_;
};

}  // namespace qor::calc
