/*
 * Decides when two wavelengths count as one point and finds such pairs in a spectrum.
 */
#include "measured_wavelengths.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "number_text.h"

namespace qor::dbm {

bool SameWavelength(double a, double b) {
  // The rounding part outgrows 1e-3 above about 4194 nm; at 100000 nm it allows about 0.024 nm.
  const double rounding = 2.0 * std::numeric_limits<float>::epsilon() * std::max(std::fabs(a), std::fabs(b));
  return std::fabs(a - b) <= std::max(1e-3, rounding);
}

std::optional<std::pair<std::size_t, std::size_t>> RepeatedWavelength(const std::vector<double>& nanometres) {
  std::vector<std::size_t> order(nanometres.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Sorting puts close values side by side, so neighbours are enough to compare. For 500, 400, 500
  // the order is 1, 0, 2 and the result 0 and 2.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return nanometres[a] < nanometres[b]; });
  for (std::size_t k = 1; k < order.size(); ++k) {
    if (SameWavelength(nanometres[order[k - 1]], nanometres[order[k]])) return std::pair{order[k - 1], order[k]};
  }
  return std::nullopt;
}

std::string WavelengthText(float value, bool micrometres) {
  return SingleText(value) + (micrometres ? " micrometres" : " nm");
}

}  // namespace qor::dbm
