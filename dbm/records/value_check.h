#pragma once
// The checks of values on their way into a record: measures that must not be negative, and the
// conversions of numbers read from a text into the record's narrower types.

#include <cstdint>
#include <string>

#include "automation/automation_error.h"

namespace qor::dbm {

// Raises the platform's error 5 for a negative value or NaN.
void RequireNotNegative(double value);

// Raises the platform's error of that number, as the program's own modules raise it.
[[noreturn]] void Raise(automation::ErrorNumber number);

// Refuses a value with the platform's error 5 and a description that says why.
[[noreturn]] void RaiseInvalidValue(const std::string& description);

// The value in single precision; a value beyond the range of a float raises the overflow error 6.
float ToSingle(double value);

// The value rounded to the nearest whole number (a half to the even neighbour); one outside the range
// of the type raises the overflow error 6.
std::int32_t ToLong(double value);
std::int16_t ToInteger(double value);

}  // namespace qor::dbm
