#pragma once
// The group name that a paste gives all its records, as the user types it.

#include <string>
#include <string_view>

namespace qor::dbm {

// The name as it is checked and stored: without leading and trailing blanks.
std::string GroupNameOf(std::string_view typed);

// Every name is valid while the user mode is off. While it is on, a name is invalid when it is empty
// or begins, in any letter case, with "KORVEX", "REMOVED" or "IGDB" (the program's own groups), the
// blanks around it aside.
bool IsValidGroupName(std::string_view name);

}  // namespace qor::dbm
