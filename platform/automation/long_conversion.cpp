#include "long_conversion.h"

#include <cmath>
#include <limits>

#include "automation_error.h"

namespace qor::automation {

std::int32_t RoundToLong(double value, const std::string& source) {
  if (!std::isfinite(value)) throw PlatformError(kOverflow, source);
  // Rounded by hand so that the result does not depend on the floating-point rounding mode.
  double rounded = std::floor(value);
  const double fraction = value - rounded;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(rounded, 2.0) != 0.0)) rounded += 1.0;
  if (rounded < static_cast<double>(std::numeric_limits<std::int32_t>::min()) ||
      rounded > static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
    throw PlatformError(kOverflow, source);
  }
  return static_cast<std::int32_t>(rounded);
}

}  // namespace qor::automation
