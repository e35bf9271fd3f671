/*
 * Tells a real file name from a blank or filler one, so " n/a " counts as no file.
 */
#include "file_reference.h"

#include "glazing_codes.h"
#include "text_utility.h"

namespace qor::dbm {

bool NamesAFile(std::string_view name) {
  const std::string_view trimmed = Utility::TrimBlanks(name);
  return !trimmed.empty() && !Utility::SameText(trimmed, kNotApplicableText) &&
         !Utility::SameText(trimmed, kUnknownText);
}

}  // namespace qor::dbm
