#include "process_environment.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <langinfo.h>
#include <locale.h>
#include <pwd.h>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace qor::process {

namespace {

constexpr const char* kExecutableLink = "/proc/self/exe";
std::atomic<const char*> executableLink{kExecutableLink};

// The link's target, read whole whatever its length; nothing, with errno's value in error, when it
// cannot be read.
std::optional<std::string> LinkTarget(const char* link, int& error) {
  std::string target(256, '\0');
  for (;;) {
    const ssize_t length = ::readlink(link, target.data(), target.size());
    if (length < 0) {
      error = errno;
      return std::nullopt;
    }
    if (static_cast<std::size_t>(length) < target.size()) {
      target.resize(static_cast<std::size_t>(length));
      return target;
    }
    target.resize(2 * target.size());
  }
}

}  // namespace

std::optional<std::string> ExecutablePath() {
  int error = 0;
  std::optional<std::string> path = LinkTarget(executableLink.load(), error);
  if (path && path->empty()) return std::nullopt;
  return path;
}

ProgramFolder FindProgramFolder() {
  const char* link = executableLink.load();
  int error = 0;
  const std::optional<std::string> path = LinkTarget(link, error);
  // The system names the program by its full path: a path without a folder is no answer.
  const std::size_t slash = path ? path->rfind('/') : std::string::npos;
  if (slash != std::string::npos) return {path->substr(0, slash + 1), {}};
  const std::string answer = path ? "no folder in \"" + *path + "\"" : std::generic_category().message(error);
  const std::string why = error == ENAMETOOLONG ? "its path is longer than the system gives"
                                                : "the system does not give the path of its file";
  return {{}, "The folder of this program cannot be found: " + why + " (" + link + ": " + answer + ")."};
}

std::string ExecutableFolder() {
  const ProgramFolder folder = FindProgramFolder();
  return folder.path.empty() ? "./" : folder.path;
}

bool OnlyThreadOfTheProgram() {
  std::error_code error;
  const std::string self = std::to_string(gettid());
  for (std::filesystem::directory_iterator task("/proc/self/task", error), end; !error && task != end;
       task.increment(error)) {
    if (task->path().filename() == self) continue;
    std::string name;
    std::getline(std::ifstream(task->path() / "comm"), name);
    // A thread that ended meanwhile has no name left to read.
    if (!name.empty() && !name.starts_with(kHelperThreadPrefix)) return false;
  }
  return !error;
}

ScopedExecutableLink::ScopedExecutableLink(std::string link)
    : link_(std::move(link)), previous_(executableLink.exchange(link_.c_str())) {}

ScopedExecutableLink::~ScopedExecutableLink() { executableLink.store(previous_); }

bool SetCurrentDirectory(const std::string& folder, std::error_code* error) {
  std::error_code failure;
  std::filesystem::current_path(folder, failure);
  if (error) *error = failure;
  return !failure;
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
