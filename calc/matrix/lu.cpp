/*
 * Splits a matrix into a unit lower and an upper triangle within the same elements, and solves
 * with them. LUDecompose has to run first: the substitutions and the condition estimate read its
 * row order, its multipliers below the diagonal and its pivot list together. A pivot counts as
 * singular only when it is exactly 0, so the flushing of tiny remainders during elimination
 * matters to that test. Solves overwrite the right-hand side and carry on past a zero pivot.
 */
#include "lu.h"

#include <cmath>
#include <utility>

#include "matrix_error.h"

namespace qor::calc {

namespace {
constexpr double kFloatLimit = 3.3999999521443642e38;
}

const float MachinePrecision = MachineEpsilon();

float MachineEpsilon() {
  volatile double e = 1.0;
  for (;;) {
    // volatile makes the sum round to double even where registers are wider. The loop ends at e =
    // 2^-52, since 1 + 2^-53 rounds back to 1.
    const volatile double sum = 1.0 + e / 2.0;
    if (sum == 1.0) break;
    e = e / 2.0;
  }
  return static_cast<float>(e);
}

float ClampToFloat(double x) {
  // NaN fails both comparisons and is passed on.
  if (x > kFloatLimit) return static_cast<float>(kFloatLimit);
  if (x < -kFloatLimit) return static_cast<float>(-kFloatLimit);
  return static_cast<float>(x);
}

bool LUDecompose(int n, float** a, PivotList& pivots, int& sign) {
  if (n < 1) {
    pivots.clear();
    sign = 1;
    return false;
  }
  const double eps2 = static_cast<float>(2.0f * MachinePrecision);
  sign = 1;
  bool singular = false;
  pivots.assign(static_cast<std::size_t>(n) + 1, 0);
  std::vector<double> scale(static_cast<std::size_t>(n) + 1, 0.0);
  for (int i = 1; i <= n; ++i) {
    double largest = 0.0;
    for (int j = 1; j <= n; ++j) largest = std::max(largest, static_cast<double>(std::fabs(a[i][j])));
    // A row of zeros gets a huge scale, which avoids 0 / 0 and keeps its ratios at 0.
    scale[i] = largest == 0.0 ? kFloatLimit : largest;
  }
  for (int k = 1; k <= n - 1; ++k) {
    int p = k;
    // Rows compete by their element relative to the largest of their row: (1e-4, 1) and (1, 1)
    // give 1e-4 and 1, so row 2 becomes the pivot row. A tie keeps the upper row.
    double best = std::fabs(a[k][k] / scale[k]);
    for (int i = k + 1; i <= n; ++i) {
      const double candidate = std::fabs(a[i][k] / scale[i]);
      if (candidate > best) {
        p = i;
        best = candidate;
      }
    }
    if (p != k) {
      // The whole row moves, earlier multipliers included; LUSubstitute depends on this when it
      // applies exchange i just before it reduces row i.
      std::swap(a[p], a[k]);
      std::swap(scale[p], scale[k]);
      sign = -sign;
    }
    pivots[k] = p;
    // Even the best ratio is 0 here, so the column below is 0 too and needs no elimination.
    if (a[k][k] == 0.0f) {
      singular = true;
      continue;
    }
    for (int i = k + 1; i <= n; ++i) {
      if (a[i][k] == 0.0f) continue;
      const double m = static_cast<double>(a[i][k]) / a[k][k];
      a[i][k] = ClampToFloat(m);
      for (int j = k + 1; j <= n; ++j) {
        const double updated = a[i][j] - a[k][j] * m;
        // A remainder below about 4.4e-16 of the old element is rounding noise and becomes 0, so
        // that a dependent row ends in an exact zero pivot.
        a[i][j] = std::fabs(a[i][j]) * eps2 > std::fabs(updated) ? 0.0f : ClampToFloat(updated);
      }
    }
  }
  // No row is left to exchange with, but the substitutions read the list up to n.
  pivots[n] = n;
  if (a[n][n] == 0.0f) singular = true;
  return singular;
}

bool LUSubstitute(int n, float* const* a, Vector& b, const PivotList& pivots) {
  bool solved = true;
  for (int i = 1; i <= n; ++i) {
    const int p = pivots[i];
    const double c = b(p);
    b(p) = b(i);
    double sum = c;
    for (int j = 1; j <= i - 1; ++j) sum -= static_cast<double>(b(j)) * a[i][j];
    if (a[i][i] == 0.0f) {
      solved = false;
      // sum is the right-hand side after elimination. For rows (1, 1) and (1, 1) with b = (1, 3)
      // it is 3 - 1 = 2 at row 2, which no x can satisfy.
      SingularMatrixMessage(sum != 0.0);
      b(i) = 0.0f;
    } else {
      b(i) = ClampToFloat(sum);
    }
  }
  for (int i = n; i >= 1; --i) {
    if (a[i][i] == 0.0f) {
      b(i) = 0.0f;
      continue;
    }
    double sum = b(i);
    for (int j = i + 1; j <= n; ++j) sum -= static_cast<double>(a[i][j]) * b(j);
    b(i) = ClampToFloat(sum / a[i][i]);
  }
  return solved;
}

// Takes the factors in the opposite order: the transposed upper triangle with its divisions, then
// the unit lower one without any, and last the row exchanges undone from n down to 1.
bool LUTransposeSubstitute(int n, float* const* a, Vector& b, const PivotList& pivots) {
  bool solved = true;
  for (int i = 1; i <= n; ++i) {
    if (a[i][i] == 0.0f) {
      solved = false;
      SingularMatrixMessage(false);
      b(i) = 0.0f;
      continue;
    }
    double sum = b(i);
    for (int j = 1; j <= i - 1; ++j) sum -= static_cast<double>(b(j)) * a[j][i];
    b(i) = ClampToFloat(sum / a[i][i]);
  }
  for (int i = n; i >= 1; --i) {
    double sum = b(i);
    for (int j = i + 1; j <= n; ++j) sum -= static_cast<double>(b(j)) * a[j][i];
    b(i) = ClampToFloat(sum);
  }
  for (int k = n; k >= 1; --k) {
    const int p = pivots[k];
    if (p != k) std::swap(b(k), b(p));
  }
  return solved;
}

// Builds z with A^T z = e, choosing each later entry of e as 1 or -1 to make z grow, then solves A
// x = z and returns the ratio of their sums of absolute values.
float LUConditionEstimate(int n, float* const* a, const PivotList& pivots) {
  if (n < 1) return 0.0f;
  for (int j = 1; j <= n; ++j)
    if (a[j][j] == 0.0f) return static_cast<float>(kFloatLimit);
  Vector z(n);
  std::vector<double> t(static_cast<std::size_t>(n) + 1, 0.0), t2(static_cast<std::size_t>(n) + 1, 0.0);
  z(1) = 1.0f / a[1][1];
  for (int i = 2; i <= n; ++i) t[i] = a[1][i] * z(1);
  for (int k = 2; k <= n; ++k) {
    const double g = 1.0 / a[k][k];
    const double plus = (1.0 - t[k]) * g;
    const double minus = (-1.0 - t[k]) * g;
    double sumPlus = std::fabs(plus), sumMinus = std::fabs(minus);
    for (int f = k + 1; f <= n; ++f) {
      // t2 comes first because it needs t[f] before the plus variant overwrites it.
      t2[f] = minus * a[k][f] + t[f];
      sumMinus += std::fabs(t2[f] / a[f][f]);
      t[f] = plus * a[k][f] + t[f];
      sumPlus += std::fabs(t[f] / a[f][f]);
    }
    if (sumMinus > sumPlus) {
      z(k) = static_cast<float>(minus);
      for (int f = k + 1; f <= n; ++f) t[f] = t2[f];
    } else {
      z(k) = static_cast<float>(plus);
    }
  }
  for (int k = n; k >= 1; --k) {
    double sum = z(k);
    for (int j = k + 1; j <= n; ++j) sum -= static_cast<double>(a[j][k]) * z(j);
    z(k) = ClampToFloat(sum);
  }
  for (int k = n; k >= 1; --k) {
    const int p = pivots[k];
    if (p != k) std::swap(z(p), z(k));
  }
  double s1 = 0.0;
  for (int j = 1; j <= n; ++j) s1 += std::fabs(z(j));
  if (s1 == 0.0) return static_cast<float>(kFloatLimit);
  LUSubstitute(n, a, z, pivots);
  double s2 = 0.0;
  for (int j = 1; j <= n; ++j) s2 += std::fabs(z(j));
  return static_cast<float>(s2 / s1);
}

}  // namespace qor::calc
