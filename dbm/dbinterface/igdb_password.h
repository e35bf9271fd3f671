#pragma once
// The database password of the IGDB files, a setting of the program: the key "Settings/IGDBPassword"
// of its per-user settings. The program holds no password of its own; without the setting the
// password is empty.

#include <string>

class QSettings;

namespace qor::dbm {

inline constexpr char kIgdbPasswordKey[] = "Settings/IGDBPassword";

std::string IgdbPassword(const QSettings& settings);

}  // namespace qor::dbm
