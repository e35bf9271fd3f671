// Programs that call the dispatcher's exports themselves and take the folder's lock around their
// requests, as docs/ray-tracer.md tells them to (testing/exchange_host.cpp): each is served under its
// own hold, without waiting for itself, and two of them in one folder take turns, each getting its
// own results.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "geometry/testing/scratch_directory.h"

extern char** environ;

namespace qor::shading {
namespace {

// Starts the host program in the folder with the requests at the slat angle.
pid_t StartHost(const std::string& folder, int requests, int slatAngle) {
  const std::string count = std::to_string(requests), angle = std::to_string(slatAngle);
  std::vector<char*> argv{const_cast<char*>(EXCHANGE_HOST), const_cast<char*>(folder.c_str()),
                          const_cast<char*>(count.c_str()), const_cast<char*>(angle.c_str()), nullptr};
  pid_t pid = 0;
  return posix_spawn(&pid, EXCHANGE_HOST, nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

// How the host ended: "exit N", "signal N", or "still running after 120 s" (then it is killed), so
// that a host that waits for itself fails the test instead of stopping it.
std::string EndOf(pid_t host) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  int status = 0;
  while (waitpid(host, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > until) {
      kill(host, SIGKILL);
      waitpid(host, &status, 0);
      return "still running after 120 s";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return WIFEXITED(status) ? "exit " + std::to_string(WEXITSTATUS(status)) : "signal " + std::to_string(WTERMSIG(status));
}

TEST(ExchangeHostsTest, AProgramHoldingTheLockIsServed) {
  testing::ScratchDirectory scratch;
  const pid_t host = StartHost(scratch.Path().string(), 3, 45);
  ASSERT_GT(host, 0);
  EXPECT_EQ(EndOf(host), "exit 0");
  EXPECT_TRUE(std::filesystem::is_empty(scratch.Path()));
}

// Two hosts of 40 requests each, slats open (0 degrees) in one and turned (45) in the other, in one
// folder at the same time.
TEST(ExchangeHostsTest, TwoProgramsHoldingTheLockInOneFolderEachGetTheirOwnResults) {
  testing::ScratchDirectory scratch;
  const pid_t open = StartHost(scratch.Path().string(), 40, 0);
  const pid_t turned = StartHost(scratch.Path().string(), 40, 45);
  ASSERT_GT(open, 0);
  ASSERT_GT(turned, 0);
  EXPECT_EQ(EndOf(open), "exit 0");
  EXPECT_EQ(EndOf(turned), "exit 0");
  EXPECT_TRUE(std::filesystem::is_empty(scratch.Path()));
}

}  // namespace
}  // namespace qor::shading
