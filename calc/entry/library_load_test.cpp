// The calculation library loaded by a program whose memory runs out: whichever allocation fails while
// the library and the libraries it needs are loaded, the load goes on and ends nothing (what they
// build at their load takes no memory that could fail to be had), and the library's exports are
// there. Each load is made in a child process of its own, where the library was not loaded before.
// (No export is called: the program's folder holds the demo database.)

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "ado/testing/failing_allocation.h"

namespace {

using qor::ado::testing::AllocationsCounted;
using qor::ado::testing::FailAllocation;

// What a child gives back: how it ended, and a number it wrote.
struct ChildEnd {
  bool exited = false;
  int code = -1;
  long number = -1;
};

// Runs child() in a child process, which ends with its result as exit code and may write a number.
template <typename Child>
ChildEnd InChild(Child child) {
  int pipe[2];
  if (::pipe(pipe) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipe[0]);
    long number = -1;
    int code = 2;  // an exception out of the child
    try {
      code = child(number);
    } catch (...) {
    }
    static_cast<void>(::write(pipe[1], &number, sizeof number));
    ::_exit(code);
  }
  ::close(pipe[1]);
  ChildEnd end;
  if (::read(pipe[0], &end.number, sizeof end.number) != static_cast<ssize_t>(sizeof end.number)) end.number = -1;
  ::close(pipe[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  end.exited = WIFEXITED(status);
  end.code = end.exited ? WEXITSTATUS(status) : -1;
  return end;
}

// Loads the library with the failing-th allocation of the load failing; 0 when it was loaded with its
// exports, else 1. The allocations of the load go to counted.
int Load(long failing, long& counted) {
  FailAllocation(failing);
  void* library = ::dlopen(QORDLL_PATH, RTLD_NOW | RTLD_LOCAL);
  counted = AllocationsCounted();
  FailAllocation(0);
  return library && ::dlsym(library, "CalcRCPane") && ::dlsym(library, "CreateTableWindowSysSolAbs") ? 0 : 1;
}

TEST(LibraryLoad, AnAllocationThatFailsWhileTheLibraryIsLoadedEndsNothing) {
  const ChildEnd whole = InChild([](long& counted) { return Load(0, counted); });
  ASSERT_TRUE(whole.exited && whole.code == 0);
  // At least one load with a failing allocation, should the load make none.
  for (long n = 1; n <= std::max(whole.number, 1L); ++n) {
    SCOPED_TRACE("allocation " + std::to_string(n) + " of " + std::to_string(whole.number));
    const ChildEnd end = InChild([n](long& counted) { return Load(n, counted); });
    EXPECT_TRUE(end.exited) << "the load ended the program";
    EXPECT_EQ(end.code, 0);
  }
}

}  // namespace
