#pragma once
// A fault of one row or one comment of a shading file: the error as the row grammar, the tokenizer or
// the record raised it (its number, description and source unchanged), together with where it lies,
// so that whoever knows the file can name the line and what it should hold.

#include <cstddef>
#include <string>
#include <string_view>

#include "automation/automation_error.h"

namespace qor::dbm {

class ShadingTextFault : public automation::AutomationError {
public:
  // subject: what the line holds or should hold, "the property Thickness" or "a row of nine values
  // (...)"; excerpt: the row's line or the comment.
  ShadingTextFault(const automation::AutomationError& error, std::size_t line, std::string_view excerpt,
                   std::string subject);

  // The description led by the place of the fault in the file:
  //   Line 3 of roller.txt "500 0.1 0.2", a row of nine values (wavelength, ...): Spectral Data:  ...
  std::string DescriptionInFile(std::string_view filename) const;

private:
  std::size_t line_;
  std::string excerpt_;
  std::string subject_;
};

}  // namespace qor::dbm
