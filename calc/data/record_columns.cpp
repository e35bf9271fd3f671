/*
 * Reading rules that each fill one record member from the field at the given SELECT position,
 * leaving the conversion to the shared field readers.
 */
#include "data/record_columns.h"

#include <cmath>

#include "data/database.h"
#include "data/finite_value.h"

namespace qor::calc {

void WholeNumber::operator()(std::int32_t& member, const qor::ado::Fields& fields, int index) const {
  member = FieldAsLong(fields, index);
}

void Real::operator()(double& member, const qor::ado::Fields& fields, int index) const {
  member = FieldAsDouble(fields, index);
}

void Text::operator()(std::string& member, const qor::ado::Fields& fields, int index) const {
  member = FieldAsText(fields, index);
}

void Finite::operator()(std::optional<double>& member, const qor::ado::Fields& fields, int index) const {
  member = FiniteField(fields, index);
}

void RequiredNumber::operator()(double& member, const qor::ado::Fields& fields, int index) const {
  // The label takes its number from field 0, so the row's key must be selected first; it is built
  // even when the value is good.
  member = RequiredNumberField(fields, index, std::string(record) + " " + std::to_string(FieldAsLong(fields, 0)));
}

void WholePartOfMagnitude::operator()(std::int32_t& member, const qor::ado::Fields& fields, int index) const {
  // The sign is dropped before the fraction, so -2.7 gives 2 and -0.4 gives 0.
  member = static_cast<std::int32_t>(std::trunc(std::fabs(FieldAsDouble(fields, index))));
}

}  // namespace qor::calc
