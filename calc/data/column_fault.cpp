/*
 * Decides whether a stored number is usable and words the reason when it is not. NumberFault
 * checks one value against its physical bound, SideFault a reflectance and transmittance pair; an
 * empty result means usable. SideFault takes the value it reports from NumberText or SumText, so
 * that the message shows the number as it was stored.
 */
#include "data/column_fault.h"

#include <cmath>
#include <limits>
#include <utility>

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

namespace {

// True when the round trip through float loses nothing: 0.5 passes, the double 0.1 does not. NaN
// equals nothing, so it is treated as a double.
bool IsSingle(double value) { return static_cast<double>(static_cast<float>(value)) == value; }

}  // namespace

std::string NumberText(double value) {
  return StoredValueText(IsSingle(value) ? qor::ado::Variant::FromSingle(static_cast<float>(value))
                                         : qor::ado::Variant(value));
}

std::string SumText(double first, double second) {
  const double sum = first + second;
  if (IsSingle(first) && IsSingle(second)) return StoredValueText(qor::ado::Variant::FromSingle(static_cast<float>(sum)));
  return qor::fmt::Format("%.15g", sum);
}

std::optional<ColumnFault> SideFault(std::string_view reflectanceColumn, std::optional<double> reflectance,
                                     std::string_view transmittanceColumn, std::optional<double> transmittance) {
  for (const auto& [column, value] : {std::pair{reflectanceColumn, reflectance}, std::pair{transmittanceColumn, transmittance}})
    if (value && !(*value >= 0 && *value <= 1))
      return ColumnFault{std::string(column), NumberText(*value), "is not within 0 to 1"};
  if (reflectance && transmittance && *reflectance + *transmittance > 1 + kStoredSumRounding)
    return ColumnFault{std::string(reflectanceColumn) + " + " + std::string(transmittanceColumn),
                       SumText(*reflectance, *transmittance), "is more than 1"};
  return std::nullopt;
}

namespace {

std::optional<std::string> OutsideFault(double value, const DegreeRange& range) {
  if (value >= range.lowest && value <= range.highest) return std::nullopt;
  return qor::fmt::Format("is outside the range of the calculation (%g to %g degrees)", range.lowest, range.highest);
}

}  // namespace

std::optional<std::string> NumberFault(double value, PhysicalBound bound, bool singlePrecision) {
  // Must come first: the comparisons below would let NaN pass as not negative.
  if (!std::isfinite(value)) return "is not a finite number";
  if (singlePrecision && std::fabs(value) > std::numeric_limits<float>::max())
    return "is beyond the range of the calculation";
  switch (bound) {
    case PhysicalBound::kAny: break;
    case PhysicalBound::kNotNegative:
      if (value < 0) return "is negative";
      break;
    case PhysicalBound::kTemperature:
      // -300 is refused here, while -200 passes and is then refused by kTemperatureRange, so each
      // gets its own reason.
      if (!(value > -273.15)) return "is not above absolute zero (-273.15 degrees)";
      return OutsideFault(value, kTemperatureRange);
    case PhysicalBound::kTilt:
      return OutsideFault(value, kTiltRange);
  }
  return std::nullopt;
}

}  // namespace qor::calc
