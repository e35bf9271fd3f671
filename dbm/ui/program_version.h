#pragma once
// The release of the database manager, as its splash and About windows show it.

#include <string>

namespace qor::dbm {

inline constexpr int kMajorVersion = 1;
inline constexpr int kMinorVersion = 0;
inline constexpr int kRevision = 10;

// "Version 1.0.10".
inline std::string VersionText() {
  return "Version " + std::to_string(kMajorVersion) + "." + std::to_string(kMinorVersion) + "." +
         std::to_string(kRevision);
}

}  // namespace qor::dbm
