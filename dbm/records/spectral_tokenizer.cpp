/*
 * Splits text into tokens and comments without copying, so the results are valid only as long as
 * the caller's text. ScanToken does the lexical work and reports how far it read; the functions
 * built on it cut the caller's view by that length and differ in how they treat line ends.
 * FindComment and ForEachComment look for braces alone and ignore tokens, but read each comment
 * with the same ReadComment as ScanToken.
 */
#include "spectral_tokenizer.h"

#include <algorithm>

#include "program_names.h"
#include "text_utility.h"

namespace qor::dbm::SpectralText {
namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool IsSeparator(char c) { return c == ' ' || c == '\t'; }

[[noreturn]] void RaiseCommentError(const char* message) {
  throw automation::AutomationError(kCommentError, message, message);
}

}  // namespace

Comment ReadComment(std::string_view text) {
  if (text.empty() || text.front() != '{') {
    throw automation::PlatformError(automation::kInvalidProcedureCall, kProjectSource);
  }
  Comment comment;
  for (std::size_t pos = 1; pos < text.size(); ++pos) {
    const char c = text[pos];
    // Comments do not nest: the second "{" in "{ a { b } }" raises, with the same message as a
    // stray "}".
    if (c == '{') RaiseCommentError(kStrayClosingBrace);
    if (c == '}') {
      comment.text = text.substr(0, pos + 1);
      return comment;
    }
    if (IsLineEnd(c)) comment.spansLineEnd = true;
  }
  RaiseCommentError(kUnclosedComment);
}

Scan ScanToken(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char c = text[pos];
    if (c == '{') {
      const Comment comment = ReadComment(text.substr(pos));
      pos += comment.text.size();
      // The position is already past the "}", so the whole comment counts as one line end, however
      // many it spans. A comment within one line only separates tokens, and the scan goes on
      // behind it.
      if (comment.spansLineEnd) return {TokenKind::EndOfLine, {}, pos};
    } else if (c == '}') {
      RaiseCommentError(kStrayClosingBrace);
    } else if (IsLineEnd(c)) {
      // One character at a time: CR LF yields two line ends in a row.
      return {TokenKind::EndOfLine, {}, pos + 1};
    } else if (IsSeparator(c)) {
      ++pos;
    } else {
      break;
    }
  }
  // The end covers the skipped blanks, so a cut leaves an empty text, and scanning that gives
  // EndOfText again.
  if (pos >= text.size()) return {TokenKind::EndOfText, {}, text.size()};

  const std::size_t start = pos;
  if (text[pos] == '=') return {TokenKind::EqualSign, text.substr(pos, 1), pos + 1};
  // The token stops before its delimiter, which stays for the next scan: "tir=0.5" gives "tir"
  // with end 3, then "=".
  for (++pos; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (c == '}') RaiseCommentError(kStrayClosingBrace);
    if (c == '{') {
      ReadComment(text.substr(pos));  // a malformed comment fails now; the next scan skips it
      break;
    }
    if (c == '=' || IsSeparator(c) || IsLineEnd(c)) break;
  }
  return {TokenKind::Token, text.substr(start, pos - start), pos};
}

TokenKind NextToken(std::string_view& text, std::string_view& token) {
  const Scan scan = ScanToken(text);
  text.remove_prefix(scan.end);
  token = scan.token;
  return scan.kind;
}

Scan ScanTokenSkippingLineEnds(std::string_view& text) {
  for (;;) {
    const Scan scan = ScanToken(text);
    // The end in the returned scan counts from the text as already cut here, so the caller can cut
    // by it directly.
    if (scan.kind != TokenKind::EndOfLine) return scan;
    text.remove_prefix(scan.end);
  }
}

TokenKind NextTokenSkippingLineEnds(std::string_view& text, std::string_view& token) {
  const Scan scan = ScanTokenSkippingLineEnds(text);
  text.remove_prefix(scan.end);
  token = scan.token;
  return scan.kind;
}

Scan ScanToLineEnd(std::string_view& text) {
  for (;;) {
    const Scan scan = ScanToken(text);
    // The line end, with any blanks before it, is still in the text at this point; SkipToLineEnd
    // removes both by cutting scan.end.
    if (scan.kind == TokenKind::EndOfLine || scan.kind == TokenKind::EndOfText) return scan;
    text.remove_prefix(scan.end);
  }
}

TokenKind SkipToLineEnd(std::string_view& text) {
  const Scan scan = ScanToLineEnd(text);
  text.remove_prefix(scan.end);
  return scan.kind;
}

std::optional<FoundComment> FindComment(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    if (text[pos] == '}') RaiseCommentError(kStrayClosingBrace);
    if (text[pos] == '{') {
      const Comment comment = ReadComment(text.substr(pos));
      return FoundComment{comment, pos + comment.text.size()};
    }
  }
  return std::nullopt;
}

void ForEachComment(std::string_view text, const std::function<void(std::string_view comment)>& handle) {
  // Each comment is handled before the text behind it is searched, so handle may already have run
  // for earlier comments when a malformed one raises.
  while (const std::optional<FoundComment> found = FindComment(text)) {
    handle(found->comment.text);
    text.remove_prefix(found->end);
  }
}

std::optional<std::pair<std::string_view, std::string_view>> SplitComment(std::string_view comment) {
  // A text without its braces is accepted too and split as it stands.
  if (comment.size() >= 2 && comment.front() == '{' && comment.back() == '}') {
    comment = comment.substr(1, comment.size() - 2);
  }
  const std::size_t colon = comment.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  return std::pair{Utility::TrimBlanks(comment.substr(0, colon)), Utility::TrimBlanks(comment.substr(colon + 1))};
}

TextLine LineAt(std::string_view text, std::size_t position) {
  // A position past the end is taken as the end, which gives the last line.
  position = std::min(position, text.size());
  std::size_t number = 1;
  for (std::size_t i = 0; i < position; ++i)
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) ++number;
  // At position 0 the subtraction would wrap around and search the whole text from its end.
  const std::size_t lineEnd = position == 0 ? std::string_view::npos : text.find_last_of("\r\n", position - 1);
  const std::size_t start = lineEnd == std::string_view::npos ? 0 : lineEnd + 1;
  const std::size_t end = std::min(text.find_first_of("\r\n", position), text.size());
  return {number, Utility::TrimBlanks(text.substr(start, end - start))};
}

}  // namespace qor::dbm::SpectralText
