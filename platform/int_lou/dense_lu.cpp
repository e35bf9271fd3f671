/*
 * Factorises a matrix once, with row exchanges, and solves from the stored factors for each
 * right-hand side. Factorise works in its own copy and stores it after the last pivot has passed,
 * so a refusal leaves size 0. Solve repeats the recorded swaps in step order, then substitutes
 * forwards and backwards.
 */
#include "int_lou/dense_lu.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace qor::int_lou {

bool DenseLu::Factorise(std::vector<double> matrix, std::size_t n) {
  n_ = 0;
  lu_.clear();
  pivots_.assign(n, 0);
  if (matrix.size() != n * n) return false;

  double largest = 0.0;
  for (double value : matrix) largest = std::max(largest, std::fabs(value));
  const double tiny = largest * static_cast<double>(n) * std::numeric_limits<double>::epsilon();

  auto at = [&](std::size_t row, std::size_t column) -> double& { return matrix[row * n + column]; };
  for (std::size_t k = 0; k < n; ++k) {
    std::size_t pivot = k;
    for (std::size_t row = k + 1; row < n; ++row) {
      if (std::fabs(at(row, k)) > std::fabs(at(pivot, k))) pivot = row;
    }
    // Written as a negation so that a NaN pivot is refused too. The rows 1 2 and 2 4 are swapped,
    // the factor is 0.5, and the second pivot 2 - 0.5 * 4 = 0 is refused.
    if (!(std::fabs(at(pivot, k)) > tiny)) return false;
    pivots_[k] = pivot;
    if (pivot != k) {
      // Whole rows are swapped, including the factors already stored left of column k, so that
      // Solve can apply every swap to rhs before it substitutes.
      for (std::size_t column = 0; column < n; ++column) std::swap(at(k, column), at(pivot, column));
    }
    for (std::size_t row = k + 1; row < n; ++row) {
      const double factor = at(row, k) / at(k, k);
      at(row, k) = factor;
      for (std::size_t column = k + 1; column < n; ++column) at(row, column) -= factor * at(k, column);
    }
  }
  n_ = n;
  lu_ = std::move(matrix);
  return true;
}

std::vector<double> DenseLu::Solve(std::vector<double> rhs) const {
  rhs.resize(n_, 0.0);
  auto at = [&](std::size_t row, std::size_t column) { return lu_[row * n_ + column]; };
  for (std::size_t k = 0; k < n_; ++k) std::swap(rhs[k], rhs[pivots_[k]]);
  for (std::size_t row = 0; row < n_; ++row) {
    for (std::size_t column = 0; column < row; ++column) rhs[row] -= at(row, column) * rhs[column];
  }
  for (std::size_t row = n_; row-- > 0;) {
    for (std::size_t column = row + 1; column < n_; ++column) rhs[row] -= at(row, column) * rhs[column];
    rhs[row] /= at(row, row);
  }
  return rhs;
}

}  // namespace qor::int_lou
