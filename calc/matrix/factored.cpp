/*
 * Turns a matrix of coefficients into LU factors when a result first needs them and reuses the
 * factors until new values are assigned. The block moves from storage_ to factors_ and is
 * factorised in place, so only one of the two holds it. The solves, the determinant and the
 * condition number all pass through PrepOnlySolve, which calls SpecificInitialize and then
 * Factorize of the subclass. Assigning a Matrix drops factors and pivots and starts the cycle
 * again.
 */
#include "factored.h"

#include <cmath>
#include <new>

#include "matrix_error.h"

namespace qor::calc {

Factored::Factored(int rows, int cols) {
  storage_.Initialize(rows, cols);
  rows_ = storage_.Rows();
  cols_ = storage_.Cols();
}

float& Factored::Element(int i, int j) const {
  // rows_ and cols_ outlive the move of the block, so the range test alone would let an index
  // through to an empty storage_.
  if (state_ == 1) MatrixError("%sMatrix Destroyed", kFactoredErrorLine);
  if (i < 1 || i > rows_ || j < 1 || j > cols_) MatrixError("%s", kFactoredErrorLine);
  return storage_.RowStart()[i][j];
}

float& Factored::operator()(int i, int j) { return Element(i, j); }
float Factored::operator()(int i, int j) const { return Element(i, j); }

void Factored::PrepOnlySolve() {
  if (prepared_) return;
  // The largest row sum of absolute values, taken now because factorising overwrites the elements.
  // Rows (1, -2) and (3, 1) give 4.
  norm_ = 0.0f;
  for (int i = 1; i <= rows_; ++i) {
    double rowSum = 0.0;
    for (int j = 1; j <= cols_; ++j) rowSum += std::fabs(storage_.RowStart()[i][j]);
    if (rowSum > norm_) norm_ = static_cast<float>(rowSum);
  }
  factors_.TakeFrom(storage_);
  prepared_ = 1;
  state_ = 1;
  try {
    SpecificInitialize();
    Factorize();
  } catch (const std::bad_alloc&) {
    // The factorisation could not get its storage: the matrix stays as it was, unfactorised.
    SpecificRelease();
    // LUDecompose and SpecificInitialize allocate before an element or row reference changes, so
    // the block handed back still holds the original values.
    storage_.TakeFrom(factors_);
    prepared_ = 0;
    state_ = 0;
    throw;
  }
}

bool Factored::OnlySolve(Vector& v) {
  if (v.Count() != rows_) MatrixError("%s%s%sOnlySolve", kFactoredErrorLine, kDimensionCheckFailure, "\nFunction: ");
  PrepOnlySolve();
  return SolveVector(v);
}

// The new storage comes first: when it cannot be had, the matrix stays as it was.
Factored& Factored::operator=(const Matrix& m) {
  // A factorised matrix has no block in storage_ even when the dimensions match, hence the last
  // test.
  if (m.Rows() != rows_ || m.Cols() != cols_ || !storage_.HasStorage()) storage_.Initialize(m.Rows(), m.Cols());
  storage_.Block() = m.Storage().Block();  // of the same size: nothing is allocated
  SpecificRelease();
  factors_.Release();
  prepared_ = 0;
  state_ = 0;
  norm_ = 0.0f;
  singular_ = false;
  rows_ = storage_.Rows();
  cols_ = storage_.Cols();
  return *this;
}

void FactoredLUBase::SpecificInitialize() {
  if (rows_ != cols_)
    MatrixError("%s%s%sSpecificInitialize", kFactoredErrorLine, kDimensionCheckFailure, "\nFunction: ");
  pivots_.assign(static_cast<std::size_t>(rows_) + 1, 0);
}

void FactoredLUBase::SpecificRelease() {
  pivots_.clear();
  sign_ = 0;
}

// The solves factorise on demand, so that they are never run on a matrix without factors.
bool FactoredLUBase::Solve(Matrix& b) {
  if (b.Rows() != rows_) MatrixError("%s%s%sSolve", kFactoredErrorLine, kDimensionCheckFailure, "\nFunction: ");
  PrepOnlySolve();
  bool solved = true;
  for (int j = 1; j <= b.Cols(); ++j) {
    Vector column = b.GetColumn(j);
    // The call stands left of && so that the remaining columns are still solved after one has
    // failed.
    solved = LUSubstitute(cols_, factors_.RowStart(), column, pivots_) && solved;
    b.SetColumn(j, column);
  }
  return solved;
}

bool FactoredLUBase::SolveCopy(const Matrix& b, Matrix& result) {
  result = b;
  return Solve(result);
}

bool FactoredLUBase::SolveVector(Vector& v) {
  if (v.Count() != rows_)
    MatrixError("%s%s%sSolveVector", kFactoredErrorLine, kDimensionCheckFailure, "\nFunction: ");
  PrepOnlySolve();
  return LUSubstitute(rows_, factors_.RowStart(), v, pivots_);
}

bool FactoredLUBase::SolveVectorCopy(const Vector& b, Vector& x) {
  x = b;
  return SolveVector(x);
}

bool FactoredLUBase::TransposeSolveVector(Vector& v) {
  if (v.Count() != rows_)
    MatrixError("%s%s%sTransposeSolveVector", kFactoredErrorLine, kDimensionCheckFailure, "\nFunction: ");
  PrepOnlySolve();
  return LUTransposeSubstitute(rows_, factors_.RowStart(), v, pivots_);
}

bool FactoredLUBase::TransposeSolveVectorCopy(const Vector& b, Vector& x) {
  x = b;
  return TransposeSolveVector(x);
}

float FactoredLUBase::ConditionNumber() {
  PrepOnlySolve();
  return ClampToFloat(static_cast<double>(LUConditionEstimate(rows_, factors_.RowStart(), pivots_)) * norm_);
}

double FactoredLUBase::Determinant() {
  PrepOnlySolve();
  // Each row exchange has flipped the sign: rows (0, 1) and (2, 3) are exchanged, giving -1 * 2 *
  // 1 = -2. An empty matrix gives 1.
  double product = sign_;
  for (int i = 1; i <= rows_; ++i) product *= factors_.RowStart()[i][i];
  return product;
}

bool FactoredLU::Factorize() {
  singular_ = LUDecompose(rows_, factors_.RowStart(), pivots_, sign_);
  return singular_;
}

}  // namespace qor::calc
