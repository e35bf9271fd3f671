#include "dbinterface/field_readers.h"

namespace qor::dbm {

std::string FieldAsString(const ado::Variant& field) { return field.IsNull() ? "" : field.ToText(); }
double FieldAsDouble(const ado::Variant& field) { return field.IsNull() ? 0.0 : field.ToDouble(); }
float FieldAsSingle(const ado::Variant& field) { return static_cast<float>(FieldAsDouble(field)); }
std::int32_t FieldAsLong(const ado::Variant& field) { return field.IsNull() ? 0 : field.ToLong(); }

}  // namespace qor::dbm
