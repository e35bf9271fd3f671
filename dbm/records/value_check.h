#pragma once
// The check of the record setters that take a measure: 0 and every positive value pass.

namespace qor::dbm {

// Raises the platform's error 5 for a negative value or NaN.
void RequireNotNegative(double value);

}  // namespace qor::dbm
