#pragma once
// The square-capable matrix of the library: a plain 1-based array with range-checked access until it
// is factorised for solving; after that, element access is fatal and the solves work on the factors.

#include "lu.h"
#include "matrix.h"
#include "matrix_storage.h"
#include "vector.h"

namespace qor::calc {

class Factored {
public:
  Factored(int rows, int cols);  // every value 0, accessible
  Factored(const Factored& other) = default;
  Factored& operator=(const Factored& other) = default;
  virtual ~Factored() = default;

  float& operator()(int i, int j);
  float operator()(int i, int j) const;
  int Rows() const { return rows_; }
  int Cols() const { return cols_; }
  bool Singular() const { return singular_; }
  bool Prepared() const { return prepared_ != 0; }

  // Factorises once; later calls do nothing. When the factorisation cannot get its storage
  // (std::bad_alloc), the matrix stays accessible and unfactorised.
  void PrepOnlySolve();
  // Replaces v by the solution of A x = v (factorising at the first call). False when the matrix is
  // singular and a component was set to 0.
  bool OnlySolve(Vector& v);

  virtual bool Factorize() = 0;
  virtual void SpecificInitialize() = 0;
  virtual void SpecificRelease() = 0;
  virtual bool Solve(Matrix& b) = 0;
  virtual bool SolveCopy(const Matrix& b, Matrix& result) = 0;
  virtual bool SolveVector(Vector& v) = 0;
  virtual bool SolveVectorCopy(const Vector& b, Vector& x) = 0;
  virtual bool TransposeSolveVector(Vector& v) = 0;
  virtual bool TransposeSolveVectorCopy(const Vector& b, Vector& x) = 0;
  virtual float ConditionNumber() = 0;
  virtual double Determinant() = 0;
  // Back to an accessible matrix holding m's values; unchanged when the storage cannot be had.
  virtual Factored& operator=(const Matrix& m);

protected:
  float& Element(int i, int j) const;

  int rows_ = 0;
  int cols_ = 0;
  mutable MatrixStorage storage_;  // the elements while accessible
  MatrixStorage factors_;          // the elements after factorisation (rows exchanged)
  int prepared_ = 0;
  int state_ = 0;  // 1: "Matrix Destroyed", the storage has become the factors
  float norm_ = 0.0f;
  bool singular_ = false;
};

class FactoredLUBase : public Factored {
public:
  using Factored::Factored;
  using Factored::operator=;

  void SpecificInitialize() override;
  void SpecificRelease() override;
  bool Solve(Matrix& b) override;
  bool SolveCopy(const Matrix& b, Matrix& result) override;
  bool SolveVector(Vector& v) override;
  bool SolveVectorCopy(const Vector& b, Vector& x) override;
  bool TransposeSolveVector(Vector& v) override;
  bool TransposeSolveVectorCopy(const Vector& b, Vector& x) override;
  float ConditionNumber() override;
  double Determinant() override;

protected:
  PivotList pivots_;
  int sign_ = 0;
};

class FactoredLU : public FactoredLUBase {
public:
  FactoredLU(int rows = 0, int cols = 0) : FactoredLUBase(rows, cols) {}
  using FactoredLUBase::operator=;

  bool Factorize() override;
};

}  // namespace qor::calc
