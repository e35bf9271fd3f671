#include "geometry/worker_pool.h"

#include <gtest/gtest.h>

#include "files/testing/child_process.h"
#include "geometry/testing/pool_threads.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <latch>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace qor::shading {
namespace {

// The system's id of the thread of each slot of one call (not reused as soon as a thread ends, as
// std::thread::id may be); every slot waits until all have started, so the call only returns if
// they run at the same time.
std::vector<pid_t> ThreadsOfSlots(int slots) {
  std::vector<pid_t> threads(static_cast<std::size_t>(slots));
  std::latch started(slots);
  RunOnShadingThreads(slots, [&](int slot) {
    threads[static_cast<std::size_t>(slot)] = gettid();
    started.arrive_and_wait();
  });
  return threads;
}

// Whether the pool's threads have all ended, waiting well beyond their idle time for it.
bool PoolThreadsEnd() {
  const auto until = std::chrono::steady_clock::now() + kShadingIdleTime + std::chrono::seconds(20);
  while (testing::PoolThreads() > 0) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

TEST(WorkerPoolTest, EverySlotRunsOnceAtTheSameTimeOnThreadsKeptForLaterCalls) {
  const std::vector<pid_t> first = ThreadsOfSlots(4);
  EXPECT_EQ(first[0], gettid());
  EXPECT_EQ(std::set<pid_t>(first.begin(), first.end()).size(), 4u);
  EXPECT_EQ(ThreadsOfSlots(4), first);
  // A call with fewer slots uses the first of them; a larger one adds threads.
  EXPECT_EQ(ThreadsOfSlots(2), std::vector<pid_t>(first.begin(), first.begin() + 2));
  const std::vector<pid_t> more = ThreadsOfSlots(6);
  EXPECT_EQ(std::vector<pid_t>(more.begin(), more.begin() + 4), first);

  // One slot runs in the calling thread alone.
  EXPECT_EQ(ThreadsOfSlots(1), std::vector<pid_t>{gettid()});
}

// Slot 0 holds each call open until every slot has started, so that all of them run.
TEST(WorkerPoolTest, AFailingSlotFailsTheCallOnceAllHaveReturned) {
  for (const int failing : {0, 2}) {
    std::atomic<int> finished{0};
    std::latch started(4);
    EXPECT_THROW(RunOnShadingThreads(4,
                                     [&](int slot) {
                                       started.arrive_and_wait();
                                       if (slot == failing) throw std::runtime_error("slot failed");
                                       ++finished;
                                     }),
                 std::runtime_error);
    EXPECT_EQ(finished.load(), 3) << failing;
  }
  std::atomic<int> ran{0};
  std::latch started(4);
  RunOnShadingThreads(4, [&](int) {
    started.arrive_and_wait();
    ++ran;
  });
  EXPECT_EQ(ran.load(), 4);
}

// A call returns only when every slot that started has returned, and no slot of it starts later:
// slot 0 returns as soon as one other slot has started, the others run a while.
TEST(WorkerPoolTest, ACallWaitsForTheSlotsThatStartedAndLeavesOutTheOthers) {
  for (int call = 0; call < 20; ++call) {
    std::atomic<int> started{0}, finished{0}, late{0};
    std::atomic<bool> returned{false};
    RunOnShadingThreads(4, [&](int slot) {
      if (returned) ++late;
      if (slot == 0) {
        while (started.load() == 0) std::this_thread::yield();
        return;
      }
      ++started;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      ++finished;
    });
    returned = true;
    EXPECT_EQ(finished.load(), started.load()) << call;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(late.load(), 0) << call;
  }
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
        std::latch started(3);
        const std::thread::id self = std::this_thread::get_id();
        RunOnShadingThreads(3, [&](int slot) {
          started.arrive_and_wait();
          ++runs[slot];
          if (slot == 0) slot0InCaller = std::this_thread::get_id() == self;
        });
        if (runs[0] != 1 || runs[1] != 1 || runs[2] != 1 || !slot0InCaller) ++wrongCalls;
      }
    });
  for (std::thread& caller : callers) caller.join();
  EXPECT_EQ(wrongCalls.load(), 0);
}

// Calls a tenth of the idle time apart, for twice the idle time: each thread is used again before
// it has been idle long enough to end.
TEST(WorkerPoolTest, ABurstOfCallsKeepsItsThreads) {
  const std::vector<pid_t> first = ThreadsOfSlots(3);
  const auto until = std::chrono::steady_clock::now() + 2 * kShadingIdleTime;
  while (std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(kShadingIdleTime / 10);
    ASSERT_EQ(ThreadsOfSlots(3), first);
  }
}

// Idle threads end, so that a program whose own threads end ends too; the next call starts others,
// which run all its slots at once.
TEST(WorkerPoolTest, IdleThreadsEndAndTheNextCallStartsOthers) {
  const std::vector<pid_t> first = ThreadsOfSlots(4);
  ASSERT_TRUE(PoolThreadsEnd());
  const std::vector<pid_t> next = ThreadsOfSlots(4);
  EXPECT_EQ(next[0], gettid());
  EXPECT_EQ(testing::PoolThreads(), 3);
  for (std::size_t slot = 1; slot < next.size(); ++slot) EXPECT_EQ(std::count(first.begin(), first.end(), next[slot]), 0);
}

// A child forked after calls on the pool's threads has none of them: it ends at once with its exit
// status, also after calls of its own, which run on threads of its own (all slots at the same
// time); the parent's threads serve its later calls as before.
TEST(WorkerPoolTest, AForkedChildCallsOnThreadsOfItsOwnAndEndsAtOnce) {
  for (const int slots : {1, 2, 4, ShadingThreads()}) {
    const std::vector<pid_t> parents = ThreadsOfSlots(slots);
    for (const bool childCalls : {false, true}) {
      SCOPED_TRACE(std::to_string(slots) + (childCalls ? " slots, child calls" : " slots, child calls nothing"));
      const std::string end = qor::files::testing::EndOfForkedChild([&] {
        if (!childCalls) return 0;
        for (int call = 0; call < 3; ++call) {
          const std::vector<pid_t> own = ThreadsOfSlots(slots);
          if (std::set<pid_t>(own.begin(), own.end()).size() != own.size()) return 1;
        }
        return 0;
      });
      EXPECT_EQ(end, "exit 0");
      EXPECT_EQ(ThreadsOfSlots(slots), parents);
    }
  }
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
