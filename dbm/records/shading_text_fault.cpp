#include "shading_text_fault.h"

#include <utility>

namespace qor::dbm {
namespace {

// Long enough for a row of nine values with their decimals.
constexpr std::size_t kShownExcerptLength = 80;

// The excerpt on one line, cut after kShownExcerptLength characters.
std::string Shown(std::string_view excerpt) {
  std::string shown(excerpt.substr(0, kShownExcerptLength));
  for (char& c : shown)
    if (c == '\r' || c == '\n' || c == '\t') c = ' ';
  return excerpt.size() > kShownExcerptLength ? shown + "..." : shown;
}

}  // namespace

ShadingTextFault::ShadingTextFault(const automation::AutomationError& error, std::size_t line,
                                   std::string_view excerpt, std::string subject)
    : AutomationError(error), line_(line), excerpt_(Shown(excerpt)), subject_(std::move(subject)) {}

std::string ShadingTextFault::DescriptionInFile(std::string_view filename) const {
  return "Line " + std::to_string(line_) + " of " + std::string(filename) + " \"" + excerpt_ + "\", " + subject_ +
         ": " + Description();
}

}  // namespace qor::dbm
