#pragma once
// What the record grid shows for a field value.

#include <string>

#include "ado/variant.h"

namespace qor::dbm {

// A cell's text: "-" for Null; the identifier (the first field) as its text; any other value that
// reads as a number (a text by Utility::ReadNumber) as the number's text, cut to its first four
// characters when 1 <= |x| < 100 (12.3456 shows 12.3, -12.5 shows -12.); a text that is no number as
// it stands; "< >" for binary data.
std::string CellText(const ado::Variant& value, bool identifier);

}  // namespace qor::dbm
