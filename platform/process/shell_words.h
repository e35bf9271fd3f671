#pragma once
// Command words as a POSIX shell quotes them, for settings that name a program with its options
// (QOR_TEXT_VIEWER), so that a path holding a blank can be given. Only the quoting is honoured: words
// are split at blanks, tabs and line feeds outside quotes; 'single quotes' keep every character;
// "double quotes" keep every character but a backslash before $ ` " \ or a line feed, which stands
// for that character (a line feed is dropped); a backslash outside quotes keeps the next character
// (a backslash before a line feed is dropped with it). Variables, patterns, ~, redirections and the other shell syntax
// are plain characters of a word: no shell ever sees the words.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qor::process {

// The words of the text; none when it is all blanks. Empty when a quote is left open or the text
// ends in a backslash.
std::optional<std::vector<std::string>> SplitShellWords(std::string_view text);

// The word as a user would type it to a shell: as it is when that reads it back unchanged, else in
// single quotes.
std::string QuoteShellWord(std::string_view word);

}  // namespace qor::process
