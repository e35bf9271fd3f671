#pragma once
// Numbers of a record as a pane file writes them: with '.' whatever the locale, and with enough
// digits that the reader reads back the same single-precision value.

#include <string>

namespace qor::dbm {

// The shortest text that reads back as the value: 6 as "6", 0.84 as "0.84", 1E-5 as "1e-05".
std::string SingleText(float value);

// The value with at least the given number of decimals ("0.300" for 0.3 with 3), and more where
// those do not read back as the value (0.3025 with 3 decimals is "0.3025").
std::string FixedText(float value, int minimumDecimals);

}  // namespace qor::dbm
