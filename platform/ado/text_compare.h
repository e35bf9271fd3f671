#pragma once
// Letter case of names and words as the database folds it: the 26 ASCII letters only, whatever the
// locale. The C library's tolower and toupper follow the locale, and under a Turkish one 'I' and 'i'
// are not each other's case; the engine matches names of tables and columns by ASCII letters alone.

#include <algorithm>
#include <string>
#include <string_view>

namespace qor::ado {

constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Equal when the letter case of ASCII letters is ignored; other characters compare exactly.
inline bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

// The text with its ASCII letters in lower or upper case.
inline std::string LowerCaseAscii(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), AsciiLower);
  return lower;
}
inline std::string UpperCaseAscii(std::string_view text) {
  std::string upper(text);
  std::transform(upper.begin(), upper.end(), upper.begin(), AsciiUpper);
  return upper;
}

}  // namespace qor::ado
