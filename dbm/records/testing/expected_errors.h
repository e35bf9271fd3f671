#pragma once
// Tests: the platform errors that the records raise, with the program's source.

#include <limits>

#include "automation/expect_error.h"
#include "records/program_names.h"

namespace qor::dbm::testing {

inline const automation::ExpectedError kInvalidArgument{5, "Invalid procedure call or argument", kProjectSource};
inline const automation::ExpectedError kOutOfRange{9, "Subscript out of range", kProjectSource};
inline constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

}  // namespace qor::dbm::testing
