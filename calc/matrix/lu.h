#pragma once
// LU factorisation with scaled partial pivoting on 1-based row references, in place. Arithmetic is
// done in double precision; every stored value is clamped to the single-precision range.

#include <vector>

#include "vector.h"

namespace qor::calc {

// The double-precision machine epsilon, measured once when the library is loaded.
extern const float MachinePrecision;

float MachineEpsilon();

// x limited to -L..L, L the single-precision value nearest to 3.4e38.
float ClampToFloat(double x);

using PivotList = std::vector<int>;  // 1-based: pivots[k] is the row exchanged with row k

// Factorises the n x n matrix a in place (rows are exchanged by exchanging references). Returns true
// when a zero pivot was met (the matrix is singular).
bool LUDecompose(int n, float** a, PivotList& pivots, int& sign);

// b becomes the solution of A x = b. A zero pivot shows "Singular matrix" (and "and incompatible
// system" when the right-hand side there is not 0; once per exported call, SingularMatrixMessage)
// and gives 0 for that component; the result is then false.
bool LUSubstitute(int n, float* const* a, Vector& b, const PivotList& pivots);

// b becomes the solution of A^T x = b; false when a zero pivot was met.
bool LUTransposeSubstitute(int n, float* const* a, Vector& b, const PivotList& pivots);

// An estimate of the norm of the inverse of the factorised matrix.
float LUConditionEstimate(int n, float* const* a, const PivotList& pivots);

}  // namespace qor::calc
