/*
 * Reads numbers, tests file names and adjusts text without consulting the C locale's character
 * classes in its own tests. ReadNumber trims, checks the syntax by hand and only then converts,
 * and IsNumber is the same path with the value dropped. In the same way ValidFilename rests on
 * FilenameFault, so the yes/no answer and the message cannot disagree. Messages show names through
 * VisibleText.
 */
#include "text_utility.h"

#include <algorithm>
#include <cmath>

#include "ado/text_compare.h"
#include "format/number_format.h"

namespace qor::dbm::Utility {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsControl(char c) {
  // Where char is signed, the bytes of non-ASCII UTF-8 characters are negative and would pass as
  // below 0x20 without this cast.
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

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
    // One digit on either side of the point is enough: "5." has it before, ".5" after, and "." has
    // none and is refused below.
    digits = digits || fractionEnd > pos + 1;
    pos = fractionEnd;
  }
  if (!digits) return false;
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    ++pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
    const std::size_t exponentEnd = SkipDigits(text, pos);
    // An exponent mark needs digits after it, so "1e" and "1e+" are no numbers.
    if (exponentEnd == pos) return false;
    pos = exponentEnd;
  }
  // Whatever stops the scan early refuses the text: in "1,5" it halts at the comma, position 1 of
  // 3.
  return pos == text.size();
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

bool SameText(std::string_view a, std::string_view b) { return ado::SameIgnoringCase(a, b); }

std::string LowerAscii(std::string_view text) { return ado::LowerCaseAscii(text); }

std::string UpperAscii(std::string_view text) { return ado::UpperCaseAscii(text); }

// The result points into the caller's characters and is valid only as long as they are; a text of
// blanks alone gives an empty view.
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<double> ReadNumber(std::string_view text) {
  text = TrimBlanks(text);
  // The syntax test comes first so that spellings such as "nan", "inf" or "0x10" are refused
  // whatever the parser would make of them.
  if (!IsDecimalSyntax(text)) return std::nullopt;
  const std::optional<double> value = fmt::ParseDouble(text);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

bool IsNumber(std::string_view text) { return ReadNumber(text).has_value(); }

bool ValidFilename(std::string_view name) { return !FilenameFault(name); }

// The first fault found is the one reported, so a name with both a slash and a line break is said
// to lie in another folder. Dots are compared with the whole name, which lets "..a" through.
std::optional<std::string> FilenameFault(std::string_view name) {
  if (name.empty()) return "the file name is empty";
  const std::string named = "the file name " + VisibleText(name);
  if (name == "." || name == "..") return named + " names a folder";
  if (name.find('/') != std::string_view::npos) return named + " lies in another folder";
  const std::string rename = "; rename the file without it";
  if (name.find('\\') != std::string_view::npos) return named + " holds a backslash, a folder separator on Windows" + rename;
  const auto control = std::find_if(name.begin(), name.end(), IsControl);
  if (control == name.end()) return std::nullopt;
  const bool lineBreak = *control == '\n' || *control == '\r';
  return named + " holds " + (lineBreak ? "a line break" : "a control character") + " (shown as " +
         VisibleText(std::string_view(&*control, 1)) + ")" + rename;
}

std::string VisibleText(std::string_view text) {
  std::string visible;
  visible.reserve(text.size());
  for (const char c : text) {
    if (!IsControl(c)) {
      visible += c;
      continue;
    }
    // U+2400 + code in UTF-8: E2 90 80+code; DEL's picture is U+2421.
    const auto byte = static_cast<unsigned char>(c);
    visible += "\xE2\x90";
    // A line feed, 0x0A, ends in 0x8A and so becomes U+240A; DEL needs its own case because 0x80 +
    // 0x7F would not be a valid last byte.
    visible += static_cast<char>(byte == 0x7F ? 0xA1 : 0x80 + byte);
  }
  return visible;
}

}  // namespace qor::dbm::Utility
