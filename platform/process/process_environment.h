#pragma once
// The running program's place and the user's number settings.

#include <optional>
#include <string>

namespace qor::process {

// Full path of the running program (the executable, not a library), from /proc/self/exe.
std::optional<std::string> ExecutablePath();

// The executable's folder with its trailing '/', or "./" when the path cannot be had.
std::string ExecutableFolder();

bool SetCurrentDirectory(const std::string& folder);
std::string CurrentDirectory();

// The decimal separator of the user's numeric locale (LC_NUMERIC / LANG / LC_ALL of the environment),
// whatever locale the process itself runs in.
char UserDecimalSeparator();

// True when a window can be shown: a display is named and Qt is not told to draw off screen.
bool HasDisplay();

// When no display is named (DISPLAY, WAYLAND_DISPLAY) and no Qt platform is chosen (QT_QPA_PLATFORM),
// chooses Qt's offscreen platform for this process and the programs it starts, so that a Qt program
// run from a script or an ssh session draws off screen instead of aborting for want of a display.
// Call before the Qt application object is made. True when it chose the offscreen platform.
bool ChooseOffscreenWithoutDisplay();

}  // namespace qor::process
