#include "neville.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qor::calc {

namespace {

constexpr double kTolerance = 0.01;  // nm
constexpr int kMostPoints = 19;
constexpr double kZeroDenominator = 1e-10;

double Fraction(double value) { return std::clamp(value, 0.0, 1.0); }

// 1-based points of the scheme; slot 0 is unused.
using Points = std::array<double, kMostPoints + 1>;

// Polynomial through the m points xa[1..m], ya[1..m] evaluated at v.
void Neville(const Points& xa, const Points& ya, int m, double v, double& result, double& error) {
  Points c = ya, d = ya;
  int ns = 1;
  double nearest = std::trunc(std::fabs(v - xa[1]));
  for (int i = 2; i <= m; ++i) {
    const double distance = std::trunc(std::fabs(v - xa[static_cast<std::size_t>(i)]));
    if (distance < nearest) {
      ns = i;
      nearest = distance;
    }
  }
  double y = ya[static_cast<std::size_t>(ns--)];
  double dy = 0;
  for (int level = 1; level < m; ++level) {
    for (int i = 1; i <= m - level; ++i) {
      const auto ui = static_cast<std::size_t>(i);
      const double ho = xa[ui] - v;
      const double hp = xa[ui + static_cast<std::size_t>(level)] - v;
      double denominator = ho - hp;
      if (denominator == 0) denominator = kZeroDenominator;
      const double ratio = (c[ui + 1] - d[ui]) / denominator;
      d[ui] = hp * ratio;
      c[ui] = ho * ratio;
    }
    dy = 2 * ns < m - level ? c[static_cast<std::size_t>(ns + 1)] : d[static_cast<std::size_t>(ns--)];
    y += dy;
  }
  result = y;
  error = dy;
}

}  // namespace

int LocateWavelength(const double* x, int n, double v) {
  int lo = -1, hi = n;
  double s = 1;
  while (hi - lo > 1) {
    const int mid = (lo + hi + 1) / 2;  // rounded up; lo + hi + 1 is positive here
    if (mid == n - 1) s = -1;
    if (v >= x[mid] - s * kTolerance) lo = mid;
    else hi = mid;
  }
  return lo;
}

bool InterpolateNeville(const double* x, const double* y, int n, int m, double v, double& result, double& error) {
  m = std::min(m, kMostPoints);
  if (m < 1 || n < m) return false;

  // Hold the nearest measured value outside the measured range instead of extrapolating.
  if (v < x[0] || v > x[n - 1]) {
    result = Fraction(y[v < x[0] ? 0 : n - 1]);
    error = 0;
    return true;
  }

  // The m points from two before the located point, kept inside the arrays.
  const int located = LocateWavelength(x, n, v);
  const int first = std::clamp(located - 2, 0, n - m);
  Points xa{}, ya{};
  for (int i = 1; i <= m; ++i) {
    xa[static_cast<std::size_t>(i)] = x[first + i - 1];
    ya[static_cast<std::size_t>(i)] = y[first + i - 1];
  }
  Neville(xa, ya, m, v, result, error);
  result = Fraction(result);
  return true;
}

}  // namespace qor::calc
