/*
 * Builds the errors that components raise and supplies the fixed texts of the platform's codes.
 * PlatformError looks up the text for a number and passes it on as the description, together with
 * the source given by the caller.
 */
#include "automation_error.h"

namespace qor::automation {

// The base class is initialized before the members, so it copies description while the text is
// still there to be moved afterwards.
AutomationError::AutomationError(ErrorNumber number, std::string description, std::string source)
    : std::runtime_error(description),
      number_(number),
      description_(std::move(description)),
      source_(std::move(source)) {}

std::string_view PlatformErrorText(ErrorNumber number) {
  // The views refer to string literals and so stay valid for the whole run.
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
    case kBadFileName:
      return "Bad file name or number";
    case kFileNotFound:
      return "File not found";
    case kDeviceIoError:
      return "Device I/O error";
    case kDiskFull:
      return "Disk full";
    case kPermissionDenied:
      return "Permission denied";
    case kPathFileAccessError:
      return "Path/File access error";
    case kPathNotFound:
      return "Path not found";
    case kObjectNotSet:
      return "Object variable or With block variable not set";
    default:
      // An empty view means no text for this number; PlatformError then makes an error with an
      // empty description.
      return {};
  }
}

AutomationError PlatformError(ErrorNumber number, std::string source) {
  return AutomationError(number, std::string(PlatformErrorText(number)), std::move(source));
}

}  // namespace qor::automation
