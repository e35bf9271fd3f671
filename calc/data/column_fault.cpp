#include "data/column_fault.h"

#include <cmath>
#include <limits>

#include "ado/ado_error.h"
#include "format/number_format.h"

namespace qor::calc {

std::string StoredValueText(const qor::ado::Variant& value) {
  if (value.IsNull()) return "NULL";
  if (value.IsText()) return "'" + value.ToText() + "'";
  try {
    return value.ToText();
  } catch (const qor::ado::Error&) {
    return "(binary data)";
  }
}

std::optional<std::string> NumberFault(double value, PhysicalBound bound, bool singlePrecision) {
  if (!std::isfinite(value)) return "is not a finite number";
  if (singlePrecision && std::fabs(value) > std::numeric_limits<float>::max())
    return "is beyond the range of the calculation";
  switch (bound) {
    case PhysicalBound::kAny: break;
    case PhysicalBound::kNotNegative:
      if (value < 0) return "is negative";
      break;
    case PhysicalBound::kTemperature:
      if (!(value > -273.15)) return "is not above absolute zero (-273.15 degrees)";
      if (value < kTemperatureRange.lowest || value > kTemperatureRange.highest)
        return qor::fmt::Format("is outside the range of the calculation (%g to %g degrees)", kTemperatureRange.lowest,
                                kTemperatureRange.highest);
      break;
  }
  return std::nullopt;
}

}  // namespace qor::calc
