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

// Parses a number at the start of text; returns the count of characters used (0 when none).
std::size_t ParseDoublePrefix(std::string_view text, double& value) {
  std::string copy(text);
  char* end = nullptr;
  errno = 0;
  value = strtod_l(copy.c_str(), &end, CLocale());
  return static_cast<std::size_t>(end - copy.c_str());
}

std::size_t ParseLongPrefix(std::string_view text, long& value) {
  std::string copy(text);
  char* end = nullptr;
  errno = 0;
  value = strtol_l(copy.c_str(), &end, 10, CLocale());
  if (errno == ERANGE) return 0;
  return static_cast<std::size_t>(end - copy.c_str());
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
