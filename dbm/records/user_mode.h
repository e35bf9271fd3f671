#pragma once
// The database manager's user-mode flag: 0 while its main window loads, 1 from then on. Records read
// from text files in user mode belong to the user; before it, to the program's own data.

#include <cstdint>

namespace qor::dbm {

std::int32_t UserMode();
void SetUserMode(std::int32_t value);

}  // namespace qor::dbm
