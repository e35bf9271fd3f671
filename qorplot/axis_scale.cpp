#include "axis_scale.h"

#include <algorithm>
#include <cmath>

namespace qor::plot {

AxisScale NiceScale(double low, double high) {
  if (high < low) std::swap(low, high);
  if (high == low) {
    // A flat curve or a single point still gets an axis around it.
    const double pad = std::max(std::fabs(low), 1.0) * 0.1;
    low -= pad;
    high += pad;
  }
  const double span = high - low;
  if (!std::isfinite(span)) return {low, high, 2, 0};

  constexpr int kMaxIntervals = 10;
  constexpr double kSlack = 1e-9;  // keeps 0.9 / 0.1 from counting as a little more than 9
  const double rawStep = span / kMaxIntervals;
  const double magnitude = std::pow(10.0, std::floor(std::log10(rawStep)));
  double step = 10 * magnitude;
  for (const double factor : {1.0, 2.0, 5.0}) {
    if (factor * magnitude >= rawStep * (1 - kSlack)) {
      step = factor * magnitude;
      break;
    }
  }
  const double first = std::floor(low / step + kSlack);
  const double last = std::ceil(high / step - kSlack);
  AxisScale scale;
  scale.min = first * step;
  scale.max = last * step;
  scale.tickCount = static_cast<int>(std::lround(last - first)) + 1;
  scale.decimals = std::max(0, -static_cast<int>(std::floor(std::log10(step) + kSlack)));
  return scale;
}

}  // namespace qor::plot
