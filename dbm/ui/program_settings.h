#pragma once
// The per-user settings of the database manager, kept under its title "QOR Database Manager". Keys
// of section "Settings": the window placement, the IGDB password, the system information viewer.

#include <QSettings>

#include <memory>

namespace qor::dbm {

// A new handle on the program's settings.
std::unique_ptr<QSettings> ProgramSettings();

}  // namespace qor::dbm
