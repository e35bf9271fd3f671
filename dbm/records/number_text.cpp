/*
 * Writes single-precision numbers by trying a short text, reading it back and adding digits when
 * the value differs.
 */
#include "number_text.h"

#include <charconv>
#include <optional>

#include "format/number_format.h"
#include "text_utility.h"

namespace qor::dbm {
namespace {

// Whether the reader, which reads a double and keeps it in single precision, gets the value back.
bool ReadsBackAs(const std::string& text, float value) {
  const std::optional<double> read = Utility::ReadNumber(text);
  return read && static_cast<float>(*read) == value;
}

std::string Chars(float value, std::chars_format format) {
  // Room enough for the longest fixed form, a tiny value with some fifty characters.
  char buffer[64];
  const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value, format);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string SingleText(float value) {
  std::string text = Chars(value, std::chars_format::general);
  // Nine significant digits are enough to tell any two singles apart.
  return ReadsBackAs(text, value) ? text : fmt::Format("%.9g", static_cast<double>(value));
}

std::string FixedText(float value, int minimumDecimals) {
  // 0.12345 with 3 decimals first gives "0.123", which reads back differently, so the shortest
  // fixed form "0.12345" is used.
  std::string text = fmt::Format("%.*f", minimumDecimals, static_cast<double>(value));
  if (ReadsBackAs(text, value)) return text;
  text = Chars(value, std::chars_format::fixed);
  return ReadsBackAs(text, value) ? text : fmt::Format("%.9g", static_cast<double>(value));
}

}  // namespace qor::dbm
