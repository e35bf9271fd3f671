#pragma once
// Whole-file reading for the data-source view and the spectral text-file readers.

#include <cstdint>
#include <string>
#include <string_view>

namespace qor::dbm::FileHandler {

// Reads the whole file named by folder and file name into text (as UTF-8, see FileTextToUtf8); an
// empty file is an empty text, and one whose byte-order mark says UTF-16 but whose bytes are not
// fails (75) with words that say so. On each failure it shows the failure's description in a box with Retry
// and Cancel (Cancel the default) and the program's title: Retry reads again, Cancel returns the
// failure's error number and leaves text as it was. Returns 0 on success. Never raises.
std::int32_t ReadTextFile(std::string_view folder, std::string_view filename, std::string& text);

// The same, for readers that stop on a failure: the text, or after Cancel the failure raised.
std::string ReadTextFileOrRaise(std::string_view folder, std::string_view filename);

}  // namespace qor::dbm::FileHandler
