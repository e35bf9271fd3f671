#pragma once
// The lexical layer of the pane and shading spectral text files. Blanks and tabs separate tokens, each
// CR and each LF is a line end, "=" is a token of its own, and text in braces is a comment: the grammar
// skips it (one that spans a line end counts as a line end), and the comment loop hands each one to a
// reader's key table, split into a key and a value at its first colon.
//
// The operations that read the next token take the remaining text by reference and cut from its front
// what they read, so the same variable, handed in again, yields the following token. Tokens are views
// into the text. A "}" outside a comment, a "{" inside one and a comment without its "}" raise the
// comment error.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include "automation/automation_error.h"

namespace qor::dbm::SpectralText {

enum class TokenKind : std::int32_t {
  Token = 0,      // a word or number
  EndOfLine = 1,  // a line end, or a comment that spans one; the token is empty
  EqualSign = 2,  // "="
  EndOfText = 3,  // only blanks, tabs and single-line comments are left; the token is empty
};

inline bool IsToken(TokenKind kind) { return kind == TokenKind::Token; }
inline bool IsEqualSign(TokenKind kind) { return kind == TokenKind::EqualSign; }

// The comment error: interface error 3E7 hex, its message as description and as source.
inline constexpr automation::ErrorNumber kCommentError = automation::InterfaceError(0x3E7);
inline constexpr char kStrayClosingBrace[] = "Closing brace w/o matching opening brace";
inline constexpr char kUnclosedComment[] = "Comment has no closing brace!";

struct Comment {
  std::string_view text;  // with both braces and everything between them, line ends included
  bool spansLineEnd = false;
};

// The comment that text begins with (its first character must be "{", else error 5).
Comment ReadComment(std::string_view text);

// What the next token is and how much of the text it takes (end: the length to cut); the text itself
// is not cut.
struct Scan {
  TokenKind kind;
  std::string_view token;
  std::size_t end;
};

Scan ScanToken(std::string_view text);
// ScanToken, then the text cut after the token.
TokenKind NextToken(std::string_view& text, std::string_view& token);
// The next token on any line: the line ends before it are cut from the text, the token itself not.
Scan ScanTokenSkippingLineEnds(std::string_view& text);
TokenKind NextTokenSkippingLineEnds(std::string_view& text, std::string_view& token);
// Drops the tokens up to the next line end (cut) and scans it: EndOfLine or EndOfText.
Scan ScanToLineEnd(std::string_view& text);
// ScanToLineEnd, then the text cut just past the line end.
TokenKind SkipToLineEnd(std::string_view& text);

// The first comment anywhere in the text, and the length up to just past its "}".
struct FoundComment {
  Comment comment;
  std::size_t end;
};
std::optional<FoundComment> FindComment(std::string_view text);

// Hands every comment of the text, in order, to handle.
void ForEachComment(std::string_view text, const std::function<void(std::string_view comment)>& handle);

// The key and the value of a comment: the text inside the braces split at its first colon, each part
// without leading and trailing blanks, tabs and line ends. None for a comment without a colon.
std::optional<std::pair<std::string_view, std::string_view>> SplitComment(std::string_view comment);

// The line of the text that holds the position: its number as an editor counts it (from 1, CR LF is
// one line end) and its text without the blanks around it.
struct TextLine {
  std::size_t number;
  std::string_view text;
};
TextLine LineAt(std::string_view text, std::size_t position);

}  // namespace qor::dbm::SpectralText
