#pragma once
// Test support: work done in a child process, for what must not touch the test process itself (a
// limit on the size of files, permissions that bind root), with its answer handed back.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

namespace qor::files::testing {

// Takes from this process the capabilities with which root passes over the permissions of files, so
// that a read-only file or folder is read-only for it too. It stays the owner of the files it made,
// and keeps its way to them wherever they lie (also below a home folder closed to others).
inline bool WithoutPermissionOverride() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
  if (syscall(SYS_capget, &header, data) != 0) return false;
  for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
    const auto bit = 1u << (capability % 32);
    data[capability / 32].effective &= ~bit;
    data[capability / 32].permitted &= ~bit;
    data[capability / 32].inheritable &= ~bit;
  }
  return syscall(SYS_capset, &header, data) == 0;
}

// Runs work in a child process and gives its answer; "the child failed" when it gave none (or
// ended otherwise). With asOrdinaryUser, file permissions bind the child even when the tests run
// as root.
inline std::string InChildProcess(const std::function<std::optional<std::string>()>& work, bool asOrdinaryUser = false) {
  int ends[2];
  if (pipe(ends) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    if (asOrdinaryUser && geteuid() == 0 && !WithoutPermissionOverride()) _exit(2);
    const std::optional<std::string> answer = work();
    if (!answer) _exit(3);
    [[maybe_unused]] const ssize_t written = write(ends[1], answer->data(), answer->size());
    _exit(0);
  }
  close(ends[1]);
  std::string answer;
  char buffer[512];
  for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;) answer.append(buffer, static_cast<std::size_t>(n));
  close(ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child failed";
  return answer;
}

}  // namespace qor::files::testing
