#pragma once
// Test support: work done in a child process, for what must not touch the test process itself (a
// limit on the size of files, permissions that bind root), with its answer handed back; and how a
// forked child that ends as programs do (exit, with every static destructor) ends.

#include <linux/capability.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>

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

// Forks a child that runs work and then calls exit with its result, as a program ends, and tells how
// the child ended: "exit N", "signal N", or "still running after N s" when it has not ended within
// the deadline (it is then killed), so that a child that hangs fails the test instead of stopping it.
inline std::string EndOfForkedChild(const std::function<int()>& work,
                                    std::chrono::seconds deadline = std::chrono::seconds(60)) {
  std::fflush(nullptr);  // the child's exit flushes its copies of the streams' buffers
  const pid_t child = fork();
  if (child < 0) return "no child";
  if (child == 0) std::exit(work());
  const auto until = std::chrono::steady_clock::now() + deadline;
  int status = 0;
  for (;;) {
    const pid_t ended = waitpid(child, &status, WNOHANG);
    if (ended == child) break;
    if (ended < 0) return "lost the child";
    if (std::chrono::steady_clock::now() > until) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return "still running after " + std::to_string(deadline.count()) + " s";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (WIFEXITED(status)) return "exit " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
  return "ended otherwise";
}

}  // namespace qor::files::testing
