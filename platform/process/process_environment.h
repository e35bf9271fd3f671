#pragma once
// The running program's place and the user's number settings.

#include <optional>
#include <string>
#include <system_error>

namespace qor::process {

// Full path of the running program (the executable, not a library, its links resolved), from
// /proc/self/exe, whatever its length; nothing when the system gives none.
std::optional<std::string> ExecutablePath();

// The folder of the running program's executable, or why it cannot be found.
struct ProgramFolder {
  std::string path;    // with its trailing '/'; empty when the folder cannot be found
  // Else a sentence that says why: the system gives no path of the program (no /proc in a sandbox
  // or a chroot), or none of its length (the system gives paths of less than 4096 bytes).
  std::string whyNot;
};
ProgramFolder FindProgramFolder();

// The executable's folder with its trailing '/', or "./" when the path cannot be had.
std::string ExecutableFolder();

// The threads that the system's libraries start for themselves (the ray tracer's, the one that waits
// for a started viewer) carry names that begin so, as the system shows them in /proc/self/task:
// none of them uses a database of the program's.
inline constexpr const char* kHelperThreadPrefix = "qor-";

// Whether the calling thread is the program's only thread, the helper threads aside; false also
// when the threads cannot be listed (no /proc).
bool OnlyThreadOfTheProgram();

// Tests: while alive, the running program's path is read from the symbolic link at the given path
// instead of /proc/self/exe (a missing one stands for a system without /proc).
class ScopedExecutableLink {
public:
  explicit ScopedExecutableLink(std::string link);
  ~ScopedExecutableLink();
  ScopedExecutableLink(const ScopedExecutableLink&) = delete;
  ScopedExecutableLink& operator=(const ScopedExecutableLink&) = delete;

private:
  std::string link_;
  const char* previous_;
};

// Makes the folder the current directory; when it cannot, false with the system's reason in error.
bool SetCurrentDirectory(const std::string& folder, std::error_code* error = nullptr);
std::string CurrentDirectory();

// The decimal separator of the user's numeric locale (LC_NUMERIC / LANG / LC_ALL of the environment),
// whatever locale the process itself runs in.
char UserDecimalSeparator();

// True when a window can be shown: a display is named and Qt is not told to draw off screen.
bool HasDisplay();

// Whether the Qt platform this process would start on has a screen: without QT_QPA_PLATFORM a named
// display (DISPLAY, WAYLAND_DISPLAY); for xcb and wayland their own display; any other platform
// (offscreen, minimal, vnc, ...) is the user's explicit choice and counts as one.
bool CanShowWindows();

// When no display is named (DISPLAY, WAYLAND_DISPLAY) and no Qt platform is chosen (QT_QPA_PLATFORM),
// chooses Qt's offscreen platform for this process and the programs it starts, so that a Qt program
// run from a script or an ssh session draws off screen instead of aborting for want of a display.
// Call before the Qt application object is made. True when it chose the offscreen platform.
bool ChooseOffscreenWithoutDisplay();

// Qt keeps its runtime files in the folder named by XDG_RUNTIME_DIR and, without that variable,
// warns on standard error before it takes TMPDIR (else /tmp) followed by "/runtime-USER". When the
// variable is unset or empty this makes that folder (mode 0700), or takes it when it is already the
// user's own directory (its mode set to 0700), and names it in XDG_RUNTIME_DIR for this process and
// the programs it starts, so that no run from a root shell, a container, cron or CI begins with
// the warning. A folder at that name that is not the user's own directory is left alone, and Qt
// says why it cannot use it. Call before the Qt application object is made. Returns the folder
// named, or nothing when the variable was set already or no folder could be had.
std::optional<std::string> ChooseRuntimeFolder();

}  // namespace qor::process
