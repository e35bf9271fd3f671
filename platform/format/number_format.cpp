#include "number_format.h"

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <vector>

namespace qor::fmt {
namespace {

locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

// Switches the calling thread to the "C" locale for the lifetime of the guard.
class CLocaleScope {
public:
  CLocaleScope() : previous_(uselocale(CLocale())) {}
  ~CLocaleScope() { uselocale(previous_); }
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
  locale_t previous_;
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool IsLetterOrDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWithLetters(std::string_view text, std::size_t at, std::string_view lowerCase) {
  if (text.size() - at < lowerCase.size()) return false;
  for (std::size_t i = 0; i < lowerCase.size(); ++i)
    if (Lower(text[at + i]) != lowerCase[i]) return false;
  return true;
}

std::size_t SkipDigits(std::string_view text, std::size_t at, bool (*isDigit)(char)) {
  while (at < text.size() && isDigit(text[at])) ++at;
  return at;
}

std::size_t SkipSign(std::string_view text, std::size_t at) {
  return at < text.size() && (text[at] == '+' || text[at] == '-') ? at + 1 : at;
}

// The length of the longest start of text that strtod reads in the "C" locale: a sign, then "inf" or
// "infinity", "nan" or "nan(letters, digits, _)", a hexadecimal number after "0x" with an optional
// binary exponent, or a decimal number with an optional exponent (letters in any case). The number is
// then read from a copy of just these characters, so that reading a text number by number takes time
// in proportion to its length, and strtod never reads past the text's end.
std::size_t DoubleLength(std::string_view text) {
  std::size_t at = SkipSign(text, 0);
  if (StartsWithLetters(text, at, "inf")) return at + (StartsWithLetters(text, at + 3, "inity") ? 8 : 3);
  if (StartsWithLetters(text, at, "nan")) {
    at += 3;
    if (at < text.size() && text[at] == '(') {
      std::size_t end = at + 1;
      while (end < text.size() && (IsLetterOrDigit(text[end]) || text[end] == '_')) ++end;
      if (end < text.size() && text[end] == ')') return end + 1;
    }
    return at;
  }
  const bool hex = text.size() - at >= 2 && text[at] == '0' && Lower(text[at + 1]) == 'x';
  const std::size_t mantissa = hex ? at + 2 : at;
  bool (*const isDigit)(char) = hex ? IsHexDigit : IsDigit;
  std::size_t end = SkipDigits(text, mantissa, isDigit);
  std::size_t digits = end - mantissa;
  if (end < text.size() && text[end] == '.') {
    const std::size_t fraction = SkipDigits(text, end + 1, isDigit);
    digits += fraction - end - 1;
    end = fraction;
  }
  if (digits == 0) return hex ? at + 1 : 0;  // "0x" without a digit is the number 0
  if (end < text.size() && Lower(text[end]) == (hex ? 'p' : 'e')) {
    const std::size_t exponent = SkipSign(text, end + 1);
    const std::size_t exponentEnd = SkipDigits(text, exponent, IsDigit);
    if (exponentEnd > exponent) end = exponentEnd;
  }
  return end;
}

// The length of the longest start of text that strtol reads in base 10: a sign and digits.
std::size_t LongLength(std::string_view text) {
  const std::size_t digits = SkipSign(text, 0);
  const std::size_t end = SkipDigits(text, digits, IsDigit);
  return end > digits ? end : 0;
}

// The characters of a number, ended by a null character for strtod and strtol.
class NumberText {
public:
  explicit NumberText(std::string_view number) {
    if (number.size() < sizeof shortText_) {
      number.copy(shortText_, number.size());
      shortText_[number.size()] = '\0';
    } else {
      longText_.assign(number);
      text_ = longText_.c_str();
    }
  }
  NumberText(const NumberText&) = delete;
  NumberText& operator=(const NumberText&) = delete;
  const char* CString() const { return text_; }

private:
  char shortText_[64];
  std::string longText_;
  const char* text_ = shortText_;
};

// Parses a number at the start of text; returns the count of characters used (0 when none).
std::size_t ParseDoublePrefix(std::string_view text, double& value) {
  const NumberText number(text.substr(0, DoubleLength(text)));
  char* end = nullptr;
  errno = 0;
  value = strtod_l(number.CString(), &end, CLocale());
  return static_cast<std::size_t>(end - number.CString());
}

std::size_t ParseLongPrefix(std::string_view text, long& value) {
  const NumberText number(text.substr(0, LongLength(text)));
  char* end = nullptr;
  errno = 0;
  value = strtol_l(number.CString(), &end, 10, CLocale());
  if (errno == ERANGE) return 0;
  return static_cast<std::size_t>(end - number.CString());
}

}  // namespace

std::string FormatV(const char* format, va_list args) {
  CLocaleScope scope;
  va_list copy;
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (length <= 0) return {};
  std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
  std::vsnprintf(buffer.data(), buffer.size(), format, args);
  return std::string(buffer.data(), static_cast<std::size_t>(length));
}

std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string result = FormatV(format, args);
  va_end(args);
  return result;
}

std::optional<double> ParseDouble(std::string_view text) {
  text = Trim(text);
  if (text.empty()) return std::nullopt;
  double value = 0;
  if (ParseDoublePrefix(text, value) != text.size()) return std::nullopt;
  return value;
}

std::optional<long> ParseLong(std::string_view text) {
  text = Trim(text);
  if (text.empty()) return std::nullopt;
  long value = 0;
  if (ParseLongPrefix(text, value) != text.size()) return std::nullopt;
  return value;
}

void NumberScanner::SkipBlanks() {
  while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
}

bool NumberScanner::AtEnd() const {
  for (std::size_t i = pos_; i < text_.size(); ++i)
    if (!IsBlank(text_[i])) return false;
  return true;
}

std::optional<double> NumberScanner::NextDouble() {
  SkipBlanks();
  double value = 0;
  const std::size_t used = ParseDoublePrefix(text_.substr(pos_), value);
  if (used == 0) return std::nullopt;
  pos_ += used;
  return value;
}

std::optional<long> NumberScanner::NextLong() {
  SkipBlanks();
  long value = 0;
  const std::size_t used = ParseLongPrefix(text_.substr(pos_), value);
  if (used == 0) return std::nullopt;
  pos_ += used;
  return value;
}

}  // namespace qor::fmt
