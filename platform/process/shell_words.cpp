/*
 * Splits a command line into words in one pass over its characters, and quotes a single word so
 * that the same pass gives it back. The split gathers characters in one buffer and hands it over
 * at a separator or at the end. An unfinished quote or escape discards the words found so far.
 */
#include "shell_words.h"

namespace qor::process {
namespace {

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// Characters that a backslash within double quotes stands before.
bool EscapedInDoubleQuotes(char c) { return c == '$' || c == '`' || c == '"' || c == '\\' || c == '\n'; }

bool NeedsNoQuotes(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("_@%+=:,./-").find(c) != std::string_view::npos;
}

}  // namespace

std::optional<std::vector<std::string>> SplitShellWords(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;  // a word has begun, perhaps with an empty pair of quotes
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (IsSeparator(c)) {
      if (inWord) words.push_back(std::move(word));
      // A moved-from string has an unspecified value, so the buffer is cleared before the next
      // word.
      word.clear();
      inWord = false;
      continue;
    }
    // Tested before inWord is set, so a continued line between two blanks adds no empty word.
    if (c == '\\' && i + 1 < text.size() && text[i + 1] == '\n') {  // a line continued: nothing at all
      ++i;
      continue;
    }
    inWord = true;
    if (c == '\'') {
      const std::size_t close = text.find('\'', i + 1);
      if (close == std::string_view::npos) return std::nullopt;
      word.append(text.substr(i + 1, close - i - 1));
      i = close;
    } else if (c == '"') {
      for (++i;; ++i) {
        if (i >= text.size()) return std::nullopt;
        char kept = text[i];
        if (kept == '"') break;
        if (kept == '\\' && i + 1 < text.size() && EscapedInDoubleQuotes(text[i + 1])) {
          kept = text[++i];
          if (kept == '\n') continue;
        }
        word += kept;
      }
    } else if (c == '\\') {
      if (++i >= text.size()) return std::nullopt;
      word += text[i];
    } else {
      word += c;
    }
  }
  if (inWord) words.push_back(std::move(word));
  return words;
}

std::string QuoteShellWord(std::string_view word) {
  // An empty word needs its quotes: bare, it would split into no word at all.
  bool plain = !word.empty();
  for (const char c : word) plain = plain && NeedsNoQuotes(c);
  if (plain) return std::string(word);
  std::string quoted = "'";
  // Nothing can be escaped within single quotes, so a quote closes them, stands escaped and opens
  // them again.
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace qor::process
