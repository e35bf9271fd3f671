#include "geometry/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace qor::shading {
namespace {

// The thread of each slot of one call; every slot waits until all have started, so the call only
// returns if they run at the same time.
std::vector<std::thread::id> ThreadsOfSlots(int slots) {
  std::vector<std::thread::id> threads(static_cast<std::size_t>(slots));
  std::latch started(slots);
  RunOnShadingThreads(slots, [&](int slot) {
    threads[static_cast<std::size_t>(slot)] = std::this_thread::get_id();
    started.arrive_and_wait();
  });
  return threads;
}

TEST(WorkerPoolTest, EverySlotRunsOnceAtTheSameTimeOnThreadsKeptForLaterCalls) {
  const std::vector<std::thread::id> first = ThreadsOfSlots(4);
  EXPECT_EQ(first[0], std::this_thread::get_id());
  EXPECT_EQ(std::set<std::thread::id>(first.begin(), first.end()).size(), 4u);
  EXPECT_EQ(ThreadsOfSlots(4), first);
  // A call with fewer slots uses the first of them; a larger one adds threads.
  EXPECT_EQ(ThreadsOfSlots(2), std::vector<std::thread::id>(first.begin(), first.begin() + 2));
  const std::vector<std::thread::id> more = ThreadsOfSlots(6);
  EXPECT_EQ(std::vector<std::thread::id>(more.begin(), more.begin() + 4), first);

  // One slot runs in the calling thread alone.
  EXPECT_EQ(ThreadsOfSlots(1), std::vector<std::thread::id>{std::this_thread::get_id()});
}

TEST(WorkerPoolTest, AFailingSlotFailsTheCallOnceAllHaveReturned) {
  for (const int failing : {0, 2}) {
    std::atomic<int> finished{0};
    EXPECT_THROW(RunOnShadingThreads(4,
                                     [&](int slot) {
                                       if (slot == failing) throw std::runtime_error("slot failed");
                                       ++finished;
                                     }),
                 std::runtime_error);
    EXPECT_EQ(finished.load(), 3) << failing;
  }
  std::atomic<int> ran{0};
  RunOnShadingThreads(4, [&](int) { ++ran; });
  EXPECT_EQ(ran.load(), 4);
}

// Three threads calling at once: each call still runs each of its slots once, slot 0 in its caller.
TEST(WorkerPoolTest, CallsFromSeveralThreadsTakeTurns) {
  std::atomic<int> wrongCalls{0};
  std::vector<std::thread> callers;
  for (int caller = 0; caller < 3; ++caller)
    callers.emplace_back([&wrongCalls] {
      for (int call = 0; call < 50; ++call) {
        std::atomic<int> runs[3] = {};
        std::atomic<bool> slot0InCaller{false};
        const std::thread::id self = std::this_thread::get_id();
        RunOnShadingThreads(3, [&](int slot) {
          ++runs[slot];
          if (slot == 0) slot0InCaller = std::this_thread::get_id() == self;
        });
        if (runs[0] != 1 || runs[1] != 1 || runs[2] != 1 || !slot0InCaller) ++wrongCalls;
      }
    });
  for (std::thread& caller : callers) caller.join();
  EXPECT_EQ(wrongCalls.load(), 0);
}

TEST(WorkerPoolTest, ThreadCountCanBeFixedForAScope) {
  const int usual = ShadingThreads();
  EXPECT_GE(usual, 1);
  EXPECT_LE(usual, kMaxShadingThreads);
  {
    ScopedShadingThreads three(3);
    EXPECT_EQ(ShadingThreads(), 3);
    {
      ScopedShadingThreads many(1000);
      EXPECT_EQ(ShadingThreads(), kMaxShadingThreads);
    }
    EXPECT_EQ(ShadingThreads(), 3);
  }
  EXPECT_EQ(ShadingThreads(), usual);
}

}  // namespace
}  // namespace qor::shading
