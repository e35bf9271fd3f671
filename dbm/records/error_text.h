#pragma once
// The texts of the database manager's own errors and the assertions that raise them.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "automation/automation_error.h"

namespace qor::dbm::Utility {

// The value an error text names: a text, or for the glazing index also a 32-bit integer. A double
// stands for a value of any other kind.
using ErrorValue = std::variant<std::string, std::int32_t, double>;

// The text of an error code (UtilityErrorCode): the form without a value, with an empty value or with
// a value, preceded by the context, a colon and two blanks when a context is given. A value of a kind
// the code cannot name raises 1000 "Invalid parameter into ASSERT".
std::string ErrorText(automation::ErrorNumber code, const std::optional<ErrorValue>& value = std::nullopt,
                      const std::optional<std::string>& context = std::nullopt);

// Raises the code with ErrorText(code, value, context) as description unless the condition holds.
void AssertCode(bool condition, automation::ErrorNumber code,
                const std::optional<ErrorValue>& value = std::nullopt,
                const std::optional<std::string>& context = std::nullopt);

// Internal consistency: raises the platform's error 5 unless the condition holds.
void Assert(bool condition);

}  // namespace qor::dbm::Utility
