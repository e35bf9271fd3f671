/*
 * Checks and narrows doubles, raising platform errors with the project's source when a value does
 * not fit. ToInteger builds on ToLong, so both round alike.
 */
#include "value_check.h"

#include <cmath>
#include <limits>

#include "automation/automation_error.h"
#include "automation/long_conversion.h"
#include "program_names.h"

namespace qor::dbm {
namespace {

[[noreturn]] void RaiseOverflow() { throw automation::PlatformError(automation::kOverflow, kProjectSource); }

}  // namespace

void RequireNotNegative(double value) {
  // Written as a negation because each comparison with NaN is false; "value < 0" would let NaN
  // pass.
  if (!(value >= 0)) throw automation::PlatformError(automation::kInvalidProcedureCall, kProjectSource);
}

void Raise(automation::ErrorNumber number) { throw automation::PlatformError(number, kProjectSource); }

void RaiseInvalidValue(const std::string& description) {
  throw automation::AutomationError(automation::kInvalidProcedureCall, description, kProjectSource);
}

float ToSingle(double value) {
  // Only finite values can overflow: 1e39 raises, while infinity and NaN go through to the float.
  if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) RaiseOverflow();
  return static_cast<float>(value);
}

std::int32_t ToLong(double value) { return automation::RoundToLong(value, kProjectSource); }

std::int16_t ToInteger(double value) {
  const std::int32_t rounded = ToLong(value);
  // Tested after rounding: 32767.4 becomes 32767 and fits, 32767.5 becomes 32768 and raises.
  if (rounded < std::numeric_limits<std::int16_t>::min() || rounded > std::numeric_limits<std::int16_t>::max()) {
    RaiseOverflow();
  }
  return static_cast<std::int16_t>(rounded);
}

}  // namespace qor::dbm
