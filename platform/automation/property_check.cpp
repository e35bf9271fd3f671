/*
 * Each check throws an AutomationError with the component's name as source, or returns without
 * changing anything.
 */
#include "property_check.h"

#include "automation_string.h"

namespace qor::automation {

PropertyChecker::PropertyChecker(std::string source, std::initializer_list<ErrorText> texts)
    : source_(std::move(source)), texts_(texts) {}

std::string PropertyChecker::PropertyErrorText(ErrorNumber number) const {
  // The first entry with the number wins, should the table hold it twice.
  for (const ErrorText& text : texts_) {
    if (text.number == number) return text.description;
  }
  return "An unhandled error occured in " + source_ + ".";
}

void PropertyChecker::CheckProperty(bool condition, ErrorNumber number) const {
  if (!condition) throw AutomationError(number, PropertyErrorText(number), source_);
}

void PropertyChecker::CheckText(std::string_view text, std::size_t maxLength, ErrorNumber number) const {
  // A text of exactly maxLength passes. The description is built from the limit, so the table is
  // not consulted and number need not be in it.
  if (Utf16Length(text) > maxLength) {
    throw AutomationError(
        number, "This property must have " + std::to_string(maxLength) + " characters or less.", source_);
  }
}

}  // namespace qor::automation
