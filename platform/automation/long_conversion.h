#pragma once
// Conversion of a double to a 32-bit integer as automation does it: rounded to the nearest whole
// number, a half to the even neighbour; a value that does not fit (or is not a number) raises the
// platform's overflow error instead of being converted.

#include <cstdint>
#include <string>

namespace qor::automation {

// 1.5 and 2.5 give 2, -0.5 gives 0; NaN, infinities and results outside the 32-bit range raise error 6
// with the given source.
std::int32_t RoundToLong(double value, const std::string& source);

}  // namespace qor::automation
