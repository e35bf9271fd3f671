/*
 * Trims a typed group name and compares an upper-cased copy with the reserved beginnings.
 */
#include "group_name.h"

#include "records/text_utility.h"
#include "records/user_mode.h"

namespace qor::dbm {

std::string GroupNameOf(std::string_view typed) { return std::string(Utility::TrimBlanks(typed)); }

bool IsValidGroupName(std::string_view name) {
  if (UserMode() == 0) return true;
  const std::string upper = Utility::UpperAscii(GroupNameOf(name));
  if (upper.empty()) return false;
  // Only the beginning counts: "Removed-" is refused, "My KORVEX" passes.
  for (const std::string_view reserved : {"KORVEX", "REMOVED", "IGDB"})
    if (upper.starts_with(reserved)) return false;
  return true;
}

}  // namespace qor::dbm
