#pragma once
// Automation strings are sequences of 16-bit code units; our strings are UTF-8. Lengths and characters
// that callers of the components see are those of the UTF-16 form: a character outside the Basic
// Multilingual Plane counts as two.

#include <cstddef>
#include <string>
#include <string_view>

namespace qor::automation {

// The UTF-16 form of a UTF-8 text. A byte that does not belong to a well-formed sequence stands for
// one unit, U+FFFD.
std::u16string ToUtf16(std::string_view text);

// Number of UTF-16 code units of a UTF-8 text, as ToUtf16 counts them.
std::size_t Utf16Length(std::string_view text);

}  // namespace qor::automation
