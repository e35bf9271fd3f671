#pragma once
// Reads of a field of the current row that give an empty text or 0 for Null.

#include <cstdint>
#include <string>

#include "ado/variant.h"

namespace qor::dbm {

std::string FieldAsString(const ado::Variant& field);  // a number as its shortest text with '.'
double FieldAsDouble(const ado::Variant& field);       // throws ado::Error for a text that is no number
float FieldAsSingle(const ado::Variant& field);        // FieldAsDouble held as a single; overflow beyond its range
std::int32_t FieldAsLong(const ado::Variant& field);   // rounds half to even; throws on overflow

}  // namespace qor::dbm
