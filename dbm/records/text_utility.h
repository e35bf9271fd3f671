#pragma once
// Small text tests that the records, the text-file readers and writer and the database interface share.

#include <optional>
#include <string>
#include <string_view>

namespace qor::dbm::Utility {

// Equal when letter case is ignored (ASCII letters; other characters compare exactly).
bool SameText(std::string_view a, std::string_view b);

// The number a text spells, with '.' as the decimal separator whatever the locale: an optional sign,
// digits with an optional decimal point (".5" and "5." included), an optional exponent, blanks around.
// Anything else gives none: "1,5", "nan", "inf", hexadecimal, "" and "-", and numbers outside the range
// of a double ("1e400").
std::optional<double> ReadNumber(std::string_view text);

// Whether ReadNumber reads the text.
bool IsNumber(std::string_view text);

// Whether a name is a plain file name, one that names a file inside a folder: not empty, not "." or
// "..", without a folder separator ('/' or '\') and without control characters.
bool ValidFilename(std::string_view name);

// What keeps a name from being a plain file name, as a message says it, or none for a plain name:
//   the file name line1␊line2.DAT holds a line break (shown as ␊); rename the file without it
std::optional<std::string> FilenameFault(std::string_view name);

// The text with each control character shown as its picture (U+2400 to U+241F, U+2421 for DEL), so
// that a name with a line break stays on one line where it is shown: "line1␊line2.DAT".
std::string VisibleText(std::string_view text);

// The text with its ASCII letters in lower or upper case.
std::string LowerAscii(std::string_view text);
std::string UpperAscii(std::string_view text);

// Leading and trailing blanks, tabs and line ends removed.
std::string_view TrimBlanks(std::string_view text);

}  // namespace qor::dbm::Utility
