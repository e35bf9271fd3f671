#pragma once
// The value checks of a record component's property writes: each refusal raises one of the component's
// numbered errors with its description and the component's name as source. A write that fails its
// check must store nothing, so the check runs before the value is kept.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "automation_error.h"

namespace qor::automation {

class PropertyChecker {
public:
  struct ErrorText {
    ErrorNumber number;
    std::string description;
  };

  // source: the component's name, also used in the text of a number it does not know.
  PropertyChecker(std::string source, std::initializer_list<ErrorText> texts);

  // The description of a number; "An unhandled error occured in <source>." for one not in the table.
  std::string PropertyErrorText(ErrorNumber number) const;

  // Raises number with its description unless the condition holds.
  void CheckProperty(bool condition, ErrorNumber number) const;

  // Raises number unless the text has at most maxLength characters of the automation string; the
  // description is "This property must have <maxLength> characters or less.".
  void CheckText(std::string_view text, std::size_t maxLength, ErrorNumber number) const;

  const std::string& Source() const { return source_; }

private:
  std::string source_;
  std::vector<ErrorText> texts_;
};

}  // namespace qor::automation
