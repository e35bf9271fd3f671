/*
 * Makes new files beside a target and removes those whose maker has ended. The two halves meet in
 * the name: CreateBeside writes the process number and a counter after the prefix, and MakerOf
 * reads the process number back. A change to the shape of the name has to be made in both.
 */
#include "files/file_beside.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <string_view>

namespace qor::files {
namespace {

struct Parts {
  std::string folder;  // "" or ending in '/'
  std::string base;
};

// "data/report" gives "data/" and "report", so process 1234 first makes "data/.report.1234.0".
Parts Split(const std::string& target) {
  const std::size_t slash = target.rfind('/');
  if (slash == std::string::npos) return {"", target};
  return {target.substr(0, slash + 1), target.substr(slash + 1)};
}

std::string Prefix(const std::string& base) { return "." + base + "."; }

// The process of a name "<prefix>PID.N", or 0 for a name of another shape.
pid_t MakerOf(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) return 0;
  name.remove_prefix(prefix.size());
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) return 0;
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + dot, pid);
  // The number must fill the whole part before the dot: "12x.0" gives 0. Zero and negative numbers
  // are refused because kill would take them for process groups.
  if (error != std::errc() || end != name.data() + dot || pid <= 0) return 0;
  for (const char c : name.substr(dot + 1)) {
    if (c < '0' || c > '9') return 0;
  }
  return pid;
}

// Signal 0 only asks whether the process exists. EPERM means that it does, under another user, so
// only ESRCH counts as ended.
bool Runs(pid_t pid) { return kill(pid, 0) == 0 || errno != ESRCH; }

}  // namespace

int CreateBeside(const std::string& target, std::string& name) {
  static std::atomic<unsigned> made{0};
  const Parts parts = Split(target);
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = parts.folder + Prefix(parts.base) + std::to_string(getpid()) + "." + std::to_string(made++);
    // O_EXCL refuses a name already in use, and the next round takes the next number. Any other
    // error returns at once with errno intact for the caller.
    const int file = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (file >= 0 || errno != EEXIST) return file;
  }
  return -1;
}

void RemoveLeftBehind(const std::string& target) {
  const Parts parts = Split(target);
  DIR* folder = opendir(parts.folder.empty() ? "." : parts.folder.c_str());
  if (folder == nullptr) return;
  const std::string prefix = Prefix(parts.base);
  while (const dirent* entry = readdir(folder)) {
    const pid_t maker = MakerOf(entry->d_name, prefix);
    struct stat status {};
    // A link is examined itself and not followed, so only regular files are removed.
    if (maker != 0 && !Runs(maker) && fstatat(dirfd(folder), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(status.st_mode))
      unlinkat(dirfd(folder), entry->d_name, 0);
  }
  closedir(folder);
}

}  // namespace qor::files
