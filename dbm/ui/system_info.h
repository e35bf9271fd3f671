#pragma once
// The About window's "System Info..." command. The system information viewer is a setting of the
// program: the command line under "Settings/SystemInfoCommand" (the program and its arguments,
// separated by blanks; started directly, without a shell).

#include "ui/window_registry.h"

namespace qor::dbm {

inline constexpr char kSystemInfoCommandKey[] = "Settings/SystemInfoCommand";
inline constexpr char kSystemInfoUnavailable[] = "System Information Is Unavailable At This Time";

// Starts the viewer of the setting. Without the setting, or when the viewer cannot be started, shows
// the box kSystemInfoUnavailable (OK only) owned by owner.
void StartSysInfo(ui::WindowHandle owner);

}  // namespace qor::dbm
