#pragma once
// The token tests and data-row rules that the pane and shading readers share. A failed test raises
// its code with the description "<context>:  <text of the code for the token>".

#include <cstddef>
#include <string_view>

#include "automation/automation_error.h"

#include "spectral_tokenizer.h"

namespace qor::dbm::SpectralText {

inline constexpr char kSpectralDataContext[] = "Spectral Data";

// 1012 unless the kind is a token.
void ExpectToken(TokenKind kind, std::string_view token, const char* context);
// 1013 unless the token is a number; the number.
double ExpectNumber(std::string_view token, const char* context);
// 1015 unless the kind is an equal sign.
void ExpectEqualSign(TokenKind kind, std::string_view token, const char* context);
// The value of a number or "*" token: the number, or for "*" the previous value; code unless it is one
// of them.
double NumberOrRepeat(std::string_view token, double previous, automation::ErrorNumber code);

// The number a comment's value spells; a value that is not one raises the type mismatch 13.
double CommentNumber(std::string_view value);

// Refuses a word the reader does not know: error 5 with the message as description and as source.
[[noreturn]] void RaiseUnrecognised(const char* message);

// The data rows from the current token on: the number of lines, from the current one, that hold a
// token. A text without a row (the current token ends the text) raises 1012 "Spectral Data".
std::size_t CountRows(TokenKind current, std::string_view rest);

// A row ends at a line end or the end of the text: a further value on its line raises 1012
// "Spectral Data". The line end is cut from the text.
void ExpectRowEnd(std::string_view& rest);

}  // namespace qor::dbm::SpectralText
