#pragma once
// The group a record read from a Qor database of version 3.0.0 keeps: its own group when the name
// begins with KORVEX in any letter case, else "Unknown".

#include <string>

namespace qor::dbm {

std::string KorvexGroupOrUnknown(const std::string& groupName);

}  // namespace qor::dbm
