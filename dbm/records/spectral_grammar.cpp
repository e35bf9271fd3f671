/*
 * Checks the tokens that the tokenizer delivers and turns them into numbers for the readers.
 * ExpectToken, ExpectNumber and ExpectEqualSign hand their condition to Utility::AssertCode with
 * the code, the token and the context, so a failure names all three. CountRows and ExpectRowEnd
 * walk the text itself and report a missing value through RaiseMissingValue, with an empty token.
 */
#include "spectral_grammar.h"

#include <optional>
#include <string>

#include "error_text.h"
#include "program_names.h"
#include "text_utility.h"
#include "utility_error_code.h"

namespace qor::dbm::SpectralText {
namespace {

using namespace UtilityErrorCode;

// The error of a value that is missing where the row grammar needs one.
[[noreturn]] void RaiseMissingValue() {
  throw automation::AutomationError(
      kExpectedToken, Utility::ErrorText(kExpectedToken, std::string(), std::string(kSpectralDataContext)),
      kProjectSource);
}

}  // namespace

void ExpectToken(TokenKind kind, std::string_view token, const char* context) {
  Utility::AssertCode(IsToken(kind), kExpectedToken, std::string(token), std::string(context));
}

double ExpectNumber(std::string_view token, const char* context) {
  const std::optional<double> value = Utility::ReadNumber(token);
  // AssertCode must not return when the condition is false, because the optional is read right
  // after it.
  Utility::AssertCode(value.has_value(), kExpectedNumber, std::string(token), std::string(context));
  return *value;
}

void ExpectEqualSign(TokenKind kind, std::string_view token, const char* context) {
  Utility::AssertCode(IsEqualSign(kind), kExpectedEqualSign, std::string(token), std::string(context));
}

double NumberOrRepeat(std::string_view token, double previous, automation::ErrorNumber code) {
  // Tested before the number is read, as "*" is not a number. The caller keeps the previous value:
  // after 0.3, a "*" yields 0.3 again.
  if (token == "*") return previous;
  const std::optional<double> value = Utility::ReadNumber(token);
  Utility::AssertCode(value.has_value(), code, std::string(token), std::string(kSpectralDataContext));
  return *value;
}

double CommentNumber(std::string_view value) {
  const std::optional<double> number = Utility::ReadNumber(value);
  if (!number) throw automation::PlatformError(automation::kTypeMismatch, kProjectSource);
  return *number;
}

void RaiseUnrecognised(const char* message) {
  throw automation::AutomationError(automation::kInvalidProcedureCall, message, message);
}

// The text is taken by value, so counting does not move the caller's position. With the current
// token "0.3" and the rest " 0.8\n\n0.5 0.9\n", the first pass drops "0.8" and counts 1, the empty
// line is skipped to reach "0.5", and the second pass counts 2.
std::size_t CountRows(TokenKind current, std::string_view rest) {
  if (current == TokenKind::EndOfText) RaiseMissingValue();
  std::size_t rows = 0;
  std::string_view token;
  do {
    SkipToLineEnd(rest);
    ++rows;
  } while (NextTokenSkippingLineEnds(rest, token) != TokenKind::EndOfText);
  return rows;
}

void ExpectRowEnd(std::string_view& rest) {
  std::string_view token;
  const TokenKind kind = NextToken(rest, token);
  // Blanks and single-line comments before the line end are skipped by the scan; a token or an "="
  // raises.
  if (kind != TokenKind::EndOfLine && kind != TokenKind::EndOfText) RaiseMissingValue();
}

}  // namespace qor::dbm::SpectralText
