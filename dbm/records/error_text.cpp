/*
 * Builds the message for an error code and raises it when a condition does not hold. ErrorText
 * gets the text from CodeText, which sends two codes to functions of their own and looks up the
 * others in the table of FormsOf, then puts the context in front. The value decides which wording
 * is used, and one of an unsuitable type can raise the invalid-parameter error in place of the
 * error asked for.
 */
#include "error_text.h"

#include "program_names.h"
#include "utility_error_code.h"

namespace qor::dbm::Utility {
namespace {

using namespace UtilityErrorCode;

// The three forms of a code's text; a code that names no value has the same text in all three.
struct Forms {
  const char* withoutValue;
  // Null when an empty value has no wording of its own; withoutValue is then used.
  const char* withEmptyValue;
  const char* suffix;  // after an apostrophe and the value; null when the value is not named
};

// Gives nothing for a code outside the table, which CodeText turns into the plain text "Error".
std::optional<Forms> FormsOf(automation::ErrorNumber code) {
  switch (code) {
    case kInvalidAssertParameter: return Forms{"Invalid parameter into ASSERT", nullptr, nullptr};
    case kInvalidSupplier:
      return Forms{"Invalid supplier", "A supplier must be set", "' is not a valid supplier"};
    case kInvalidCoatingName:
      return Forms{"Invalid coating name", "Coating name must be set", "' is not a valid coating name"};
    case kCoatedSideNotSet: return Forms{"Coated Side must be set", nullptr, nullptr};
    case kInvalidGlazingType:
      return Forms{"Invalid glazing type", "Glazing type must be set",
                   "' is not a valid glazing type in this context"};
    case kNoVersionInfo: return Forms{"The database's version info has no entries!", nullptr, nullptr};
    case kGlazingDataNothing: return Forms{"GlazingData reference is Nothing", nullptr, nullptr};
    case kExpectedToken:
      return Forms{"Received non-token when expected a token", nullptr, "' is not a token"};
    case kExpectedNumber:
      return Forms{"Received a non-number when expected a number", nullptr,
                   "' is not a number.  Expected a number"};
    case kExpectedNumberOrStar:
      return Forms{"Received a token which is not a number and not an * when expected either", nullptr,
                   "' is not a number and not an *"};
    case kExpectedEqualSign:
      return Forms{"Received a token which is not an equal sign.  Expected an equal sign", nullptr,
                   "' is not an equal sign"};
    case kEmissivitiesNotSet: return Forms{"Emissivities not set", nullptr, nullptr};
    case kNoIRData: return Forms{"Glazings without emissivities set must have IR data", nullptr, nullptr};
    default: return std::nullopt;
  }
}

// Throws directly with a fixed text, so reporting a bad value does not go through the value
// handling again.
[[noreturn]] void InvalidParameter() {
  throw automation::AutomationError(kInvalidAssertParameter, "Invalid parameter into ASSERT", kProjectSource);
}

// The value as a text; a value that is not a text cannot be named.
const std::string& TextOf(const ErrorValue& value) {
  // The reference returned points into the caller's value and lasts only as long as that does.
  const std::string* text = std::get_if<std::string>(&value);
  if (!text) InvalidParameter();
  return *text;
}

std::string GlazingIndexText(const std::optional<ErrorValue>& value) {
  static const std::string withoutValue =
      "Invalid glazing index (index must be either a long id or filename found in the glazing database)";
  if (!value) return withoutValue;
  if (const auto* text = std::get_if<std::string>(&*value)) {
    // An empty filename is treated like no value, so the message never quotes an empty name.
    return text->empty() ? withoutValue : "'" + *text + "' is not a valid glazing filename";
  }
  // An id is quoted as a filename is: 12 gives "'12' is not a valid glazing id".
  if (const auto* id = std::get_if<std::int32_t>(&*value)) {
    return "'" + std::to_string(*id) + "' is not a valid glazing id";
  }
  // A value of another type gets a message here, whereas TextOf would raise an error for it.
  return "Glazing index is not a long or a string";
}

std::string MismatchedParenthesesText(const std::optional<ErrorValue>& value) {
  if (!value) return "Mismatched parantheses";
  // Raises the invalid-parameter error when the value is not a text, even a number.
  const std::string& text = TextOf(*value);
  return text.empty() ? "Mismatched parantheses" : "Mismatched parantheses in " + text;
}

std::string CodeText(automation::ErrorNumber code, const std::optional<ErrorValue>& value) {
  if (code == kInvalidGlazingIndex) return GlazingIndexText(value);
  if (code == kMismatchedParentheses) return MismatchedParenthesesText(value);
  const std::optional<Forms> forms = FormsOf(code);
  if (!forms) return "Error";
  // Codes that never name a value leave before TextOf, so a value of any type passed with them is
  // ignored.
  if (!forms->suffix && !forms->withEmptyValue) return forms->withoutValue;
  if (!value) return forms->withoutValue;
  const std::string& text = TextOf(*value);
  if (text.empty()) return forms->withEmptyValue ? forms->withEmptyValue : forms->withoutValue;
  // The suffix brings the closing apostrophe: the value X1 for an invalid supplier gives "'X1' is
  // not a valid supplier".
  return forms->suffix ? "'" + text + forms->suffix : forms->withoutValue;
}

}  // namespace

std::string ErrorText(automation::ErrorNumber code, const std::optional<ErrorValue>& value,
                      const std::optional<std::string>& context) {
  std::string text = CodeText(code, value);
  // A context that is present but empty still puts the colon and two spaces in front; only an
  // absent one leaves the text bare.
  return context ? *context + ":  " + text : text;
}

// The text is built only after the condition has failed, so an unsuitable value goes unnoticed
// while the condition holds.
void AssertCode(bool condition, automation::ErrorNumber code, const std::optional<ErrorValue>& value,
                const std::optional<std::string>& context) {
  if (condition) return;
  throw automation::AutomationError(code, ErrorText(code, value, context), kProjectSource);
}

// Raises a PlatformError with only a number and source, so handlers for AutomationError should not
// be relied on to describe it.
void Assert(bool condition) {
  if (!condition) throw automation::PlatformError(automation::kInvalidProcedureCall, kProjectSource);
}

}  // namespace qor::dbm::Utility
