#pragma once
// The names by which a pane refers to the file of another pane (its substrate, coating or film). The
// sources fill an empty reference with the texts "N/A" or "Unknown", in any letter case.

#include <string_view>

namespace qor::dbm {

// Whether the name names a file: not empty and neither "N/A" nor "Unknown" (letter case and blanks
// around ignored).
bool NamesAFile(std::string_view name);

}  // namespace qor::dbm
