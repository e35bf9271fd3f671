#include "process_environment.h"

#include <cstdlib>
#include <filesystem>
#include <langinfo.h>
#include <locale.h>
#include <string_view>
#include <system_error>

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
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return true;
  }
  return false;
}

bool ChooseOffscreenWithoutDisplay() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if ((platform && *platform) || HasDisplay()) return false;
  return setenv("QT_QPA_PLATFORM", "offscreen", 1) == 0;
}

}  // namespace qor::process
