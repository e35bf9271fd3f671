#include "system/gap_nusselt.h"

#include <cmath>
#include <numbers>

namespace qor::calc {

namespace {

// EN 673: A (Gr Pr)^n, not below 1.
double En673Nusselt(double rayleigh, double tilt) {
  const GapCorrelation c = TiltCorrelation(tilt);
  const double nusselt = c.A * std::pow(rayleigh, c.n);
  return nusselt < 1 ? 1 : nusselt;
}

}  // namespace

GapCorrelation TiltCorrelation(double a) {
  if (a <= 0) return {0.035, 0.38};
  if (a <= 45) return {(0.035 * (45 - a) + 0.10 * a) / 45, (0.38 * (45 - a) + 0.31 * a) / 45};
  if (a < 90) return {(0.16 * (a - 45) + 0.10 * (90 - a)) / 45, (0.28 * (a - 45) + 0.31 * (90 - a)) / 45};
  return {0.16, 0.28};
}

double EquivalentTilt(double tilt) {
  if (tilt > 90) return 180 - tilt;
  if (tilt < -90) return -180 - tilt;
  return tilt;
}

double GapNusselt(double rayleigh, double tilt) {
  const double a = EquivalentTilt(tilt);
  if (a >= 0) return En673Nusselt(rayleigh, a);
  // sin(0) is exactly 0: a gap lying flat with its warm side above conducts only.
  const double fromHorizontal = (90 + a) * std::numbers::pi / 180;
  return 1 + (En673Nusselt(rayleigh, 0) - 1) * std::sin(fromHorizontal);
}

}  // namespace qor::calc
