#pragma once
// Locale-free number formatting and parsing: every file, report and SQL text of the system writes and
// reads numbers with '.' as the decimal separator, whatever the user's locale.

#include <cstdarg>
#include <optional>
#include <string>
#include <string_view>

namespace qor::fmt {

// printf-style formatting in the "C" locale (widths, precisions and flags as printf has them).
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatV(const char* format, va_list args);

// A whole text read as a number, in the "C" locale. Leading and trailing blanks are allowed; anything
// else that is not part of the number makes the result empty.
std::optional<double> ParseDouble(std::string_view text);
std::optional<long> ParseLong(std::string_view text);

// Reads numbers one after another from a text, skipping blanks between them, as scanf's "%lf" does.
// Each number is read where it stands, so reading a whole text takes time in proportion to its length.
class NumberScanner {
public:
  explicit NumberScanner(std::string_view text) : text_(text) {}
  std::optional<double> NextDouble();
  std::optional<long> NextLong();
  bool AtEnd() const;  // only blanks are left
  std::string_view Rest() const { return text_.substr(pos_); }

private:
  void SkipBlanks();
  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace qor::fmt
