/*
 * Compares at most the first six characters and returns either the whole name untouched or a fixed
 * word.
 */
#include "dbinterface/group_rule.h"

#include "ado/text_compare.h"

namespace qor::dbm {

std::string KorvexGroupOrUnknown(const std::string& groupName) {
  const std::string_view prefix = std::string_view(groupName).substr(0, 6);  // fewer when shorter
  return ado::SameIgnoringCase(prefix, "KORVEX") ? groupName : "Unknown";
}

}  // namespace qor::dbm
