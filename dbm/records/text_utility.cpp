#include "text_utility.h"

#include <algorithm>
#include <cmath>

#include "ado/text_compare.h"
#include "format/number_format.h"

namespace qor::dbm::Utility {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipDigits(std::string_view text, std::size_t pos) {
  while (pos < text.size() && IsDigit(text[pos])) ++pos;
  return pos;
}

// Whether the whole text is a decimal number: [sign] (digits [. digits] | . digits) [e [sign] digits].
bool IsDecimalSyntax(std::string_view text) {
  std::size_t pos = 0;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
  const std::size_t integerEnd = SkipDigits(text, pos);
  bool digits = integerEnd > pos;
  pos = integerEnd;
  if (pos < text.size() && text[pos] == '.') {
    const std::size_t fractionEnd = SkipDigits(text, pos + 1);
    digits = digits || fractionEnd > pos + 1;
    pos = fractionEnd;
  }
  if (!digits) return false;
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    ++pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
    const std::size_t exponentEnd = SkipDigits(text, pos);
    if (exponentEnd == pos) return false;
    pos = exponentEnd;
  }
  return pos == text.size();
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

bool SameText(std::string_view a, std::string_view b) { return ado::SameIgnoringCase(a, b); }

std::string LowerAscii(std::string_view text) { return ado::LowerCaseAscii(text); }

std::string UpperAscii(std::string_view text) { return ado::UpperCaseAscii(text); }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<double> ReadNumber(std::string_view text) {
  text = TrimBlanks(text);
  if (!IsDecimalSyntax(text)) return std::nullopt;
  const std::optional<double> value = fmt::ParseDouble(text);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

bool IsNumber(std::string_view text) { return ReadNumber(text).has_value(); }

bool ValidFilename(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F;
  });
}

}  // namespace qor::dbm::Utility
