#include "automation_error.h"

namespace qor::automation {

AutomationError::AutomationError(ErrorNumber number, std::string description, std::string source)
    : std::runtime_error(description),
      number_(number),
      description_(std::move(description)),
      source_(std::move(source)) {}

std::string_view PlatformErrorText(ErrorNumber number) {
  switch (number) {
    case kInvalidProcedureCall:
      return "Invalid procedure call or argument";
    case kOverflow:
      return "Overflow";
    case kOutOfMemory:
      return "Out of memory";
    case kSubscriptOutOfRange:
      return "Subscript out of range";
    case kTypeMismatch:
      return "Type mismatch";
    default:
      return {};
  }
}

AutomationError PlatformError(ErrorNumber number, std::string source) {
  return AutomationError(number, std::string(PlatformErrorText(number)), std::move(source));
}

}  // namespace qor::automation
