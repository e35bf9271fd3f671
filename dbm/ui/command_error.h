#pragma once
// The error that ends a command of the main window, whatever raised it: the program's and the
// components' AutomationErrors, the database layer's errors and any other exception.

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>

namespace qor::dbm {

struct CommandError {
  std::uint32_t number = 0;
  std::string description;
  std::string source;
};

// The error of an exception in flight (std::current_exception() and the like).
CommandError ErrorOf(const std::exception_ptr& failure);

// Runs the step; the error it raised, or none.
std::optional<CommandError> TryStep(const std::function<void()>& step);

// An error number as the program shows it: a 32-bit signed decimal, so interface errors above
// 80000000 hex read as negative numbers.
std::string ErrorNumberText(std::uint32_t number);

}  // namespace qor::dbm
