#pragma once
// Tests: the platform errors that the records raise, with the program's source.

#include <limits>
#include <string>

#include "automation/expect_error.h"
#include "records/program_names.h"

namespace qor::dbm::testing {

inline const automation::ExpectedError kInvalidArgument{5, "Invalid procedure call or argument", kProjectSource};
inline const automation::ExpectedError kOutOfRange{9, "Subscript out of range", kProjectSource};
// An error the program raises with its own source.
inline automation::ExpectedError Error(automation::ErrorNumber number, const std::string& description) {
  return {number, description, kProjectSource};
}

inline constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

}  // namespace qor::dbm::testing
