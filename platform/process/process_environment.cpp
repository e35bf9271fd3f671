#include "process_environment.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <langinfo.h>
#include <locale.h>
#include <pwd.h>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace qor::process {

std::optional<std::string> ExecutablePath() {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || path.empty()) return std::nullopt;
  return path.string();
}

std::string ExecutableFolder() {
  const std::optional<std::string> path = ExecutablePath();
  if (!path) return "./";
  const std::size_t slash = path->rfind('/');
  if (slash == std::string::npos) return "./";
  return path->substr(0, slash + 1);
}

bool SetCurrentDirectory(const std::string& folder) {
  std::error_code error;
  std::filesystem::current_path(folder, error);
  return !error;
}

std::string CurrentDirectory() {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::current_path(error);
  return error ? std::string(".") : path.string();
}

namespace {

char SeparatorOfTheEnvironmentsLocale() {
  const locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
  if (user == static_cast<locale_t>(nullptr)) return '.';
  const char* radix = nl_langinfo_l(RADIXCHAR, user);
  const char separator = (radix && *radix) ? *radix : '.';
  freelocale(user);
  return separator;
}

bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

}  // namespace

// Loading a locale costs more than an exported call's database work: the separator is looked up
// again only when the variables that name the locale changed.
char UserDecimalSeparator() {
  std::string naming;
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG", "LOCPATH"}) {
    const char* value = std::getenv(variable);
    naming += value ? "=" + std::string(value) + '\n' : "-\n";
  }
  thread_local std::string namedBy;
  thread_local char separator = 0;
  if (separator == 0 || naming != namedBy) {
    separator = SeparatorOfTheEnvironmentsLocale();
    namedBy = std::move(naming);
  }
  return separator;
}

bool HasDisplay() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform) {
    const std::string_view name(platform);
    if (name == "offscreen" || name == "minimal") return false;
  }
  return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
}

bool CanShowWindows() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (!platform || !*platform) return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
  const std::string_view name(platform);
  if (name.starts_with("xcb")) return IsSet("DISPLAY");
  if (name.starts_with("wayland")) return IsSet("WAYLAND_DISPLAY");
  return true;
}

bool ChooseOffscreenWithoutDisplay() {
  if (IsSet("QT_QPA_PLATFORM") || HasDisplay()) return false;
  return setenv("QT_QPA_PLATFORM", "offscreen", 1) == 0;
}

namespace {

// The name of the effective user, as Qt names the runtime folder after it; the user's number when
// the user has no name.
std::string UserName() {
  const uid_t user = geteuid();
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name &&
      *found->pw_name)
    return found->pw_name;
  return std::to_string(user);
}

// True when path is a directory of the effective user (not a link to one) that only the user may
// enter, its mode made 0700 when it was another: what Qt asks of its runtime folder.
bool IsPrivateFolderOfTheUser(const std::string& path) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != geteuid()) return false;
  return (status.st_mode & 0777) == 0700 || chmod(path.c_str(), 0700) == 0;
}

}  // namespace

std::optional<std::string> ChooseRuntimeFolder() {
  if (IsSet("XDG_RUNTIME_DIR")) return std::nullopt;
  const char* temporary = std::getenv("TMPDIR");
  std::string folder = temporary && *temporary ? temporary : "/tmp";
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  folder += "/runtime-" + UserName();
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
  if (!IsPrivateFolderOfTheUser(folder) || setenv("XDG_RUNTIME_DIR", folder.c_str(), 1) != 0) return std::nullopt;
  return folder;
}

}  // namespace qor::process
