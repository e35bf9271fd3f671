/*
 * Converts a row's field to text or a number, answering Null with an empty text or 0 before the
 * conversion is reached.
 */
#include "dbinterface/field_readers.h"

#include <cmath>
#include <limits>

#include "ado/ado_error.h"

namespace qor::dbm {

std::string FieldAsString(const ado::Variant& field) { return field.IsNull() ? "" : field.ToText(); }
double FieldAsDouble(const ado::Variant& field) { return field.IsNull() ? 0.0 : field.ToDouble(); }
float FieldAsSingle(const ado::Variant& field) {
  const double value = FieldAsDouble(field);
  // Infinity and NaN pass through; a finite 1e39 is refused.
  if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max())
    throw ado::Error(ado::kOverflow, "Overflow");
  return static_cast<float>(value);
}
std::int32_t FieldAsLong(const ado::Variant& field) { return field.IsNull() ? 0 : field.ToLong(); }

}  // namespace qor::dbm
