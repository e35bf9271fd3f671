#pragma once
// The error that automation components and their callers raise: a number, a description and the name
// of whoever raised it. Numbers are the platform's small codes or interface errors above 80040000 hex.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qor::automation {

using ErrorNumber = std::uint32_t;

// The platform's codes.
inline constexpr ErrorNumber kInvalidProcedureCall = 5;
inline constexpr ErrorNumber kOverflow = 6;
inline constexpr ErrorNumber kOutOfMemory = 7;
inline constexpr ErrorNumber kSubscriptOutOfRange = 9;
inline constexpr ErrorNumber kTypeMismatch = 13;
inline constexpr ErrorNumber kBadFileName = 52;
inline constexpr ErrorNumber kFileNotFound = 53;
inline constexpr ErrorNumber kDeviceIoError = 57;
inline constexpr ErrorNumber kDiskFull = 61;
inline constexpr ErrorNumber kPermissionDenied = 70;
inline constexpr ErrorNumber kPathFileAccessError = 75;
inline constexpr ErrorNumber kPathNotFound = 76;
inline constexpr ErrorNumber kObjectNotSet = 91;
inline constexpr ErrorNumber kCannotCreateObject = 429;

// Components number their own errors as offsets above this base (offset 0x201 is 80040201 hex).
inline constexpr ErrorNumber kInterfaceErrorBase = 0x80040000;
constexpr ErrorNumber InterfaceError(ErrorNumber offset) { return kInterfaceErrorBase + offset; }

class AutomationError : public std::runtime_error {
public:
  AutomationError(ErrorNumber number, std::string description, std::string source);

  ErrorNumber Number() const { return number_; }
  const std::string& Description() const { return description_; }
  const std::string& Source() const { return source_; }

private:
  ErrorNumber number_;
  std::string description_;
  std::string source_;
};

// The platform's own text of one of its codes ("Subscript out of range" for 9); empty for others.
std::string_view PlatformErrorText(ErrorNumber number);

// A platform code with its own text, raised on behalf of source.
AutomationError PlatformError(ErrorNumber number, std::string source);

}  // namespace qor::automation
