#include "geometry/worker_pool.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace qor::shading {
namespace {

int AvailableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  int count = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
  if (count < 1) count = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(count, 1, kMaxShadingThreads);
}

// The count the environment asks for, else the processors; found once.
int DefaultThreads() {
  static const int threads = [] {
    const int processors = AvailableProcessors();
    const char* value = std::getenv("QOR_SHADING_THREADS");
    if (value == nullptr) return processors;
    char* end = nullptr;
    const long requested = std::strtol(value, &end, 10);
    if (end != value && *end == '\0' && requested >= 1 && requested <= kMaxShadingThreads)
      return static_cast<int>(requested);
    std::fprintf(stderr, "QOR_SHADING_THREADS: \"%s\" is not a whole number from 1 to %d; %d threads are used\n",
                 value, kMaxShadingThreads, processors);
    std::fflush(stderr);
    return processors;
  }();
  return threads;
}

std::atomic<int> overriddenThreads{0};  // by ScopedShadingThreads; 0 for none

// Worker k serves slot k + 1 of every call that has that many slots. A call publishes its body and
// slot count under the mutex with a new generation number; each worker runs its slot once per
// generation if it wakes while the call is still open, that is before slot 0 has returned, and the
// last one to finish wakes the caller. A worker that has run no slot for kShadingIdleTime ends; the
// next call that needs its slot joins it and starts another in its place.
class WorkerPool {
public:
  WorkerPool() = default;
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;
  ~WorkerPool();

  // Runs a call of at least two slots.
  void Run(int slots, const std::function<void(int)>& body);

  WorkerPool* inheritedBefore = nullptr;  // in a forked child: the pool its parent inherited in turn

private:
  struct Worker {
    std::thread thread;
    // No thread serves the slot: none was started, or it ended idle and is joined before another
    // starts in its place.
    bool gone = true;
  };

  void Work(int slot);
  // Has the first workers, up to the given count, running as far as the system allows (under the
  // mutex); the count running without a gap.
  int Grow(int workers);

  std::mutex turn_;  // held by the call in progress
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable finished_;
  std::vector<Worker> workers_;
  const std::function<void(int)>* body_ = nullptr;
  int slots_ = 0;
  unsigned long long generation_ = 0;
  bool open_ = false;  // whether workers may still take up their slots of the current call
  int running_ = 0;    // workers in the current call
  std::exception_ptr failure_;
  bool stopping_ = false;
};

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (Worker& worker : workers_) {
    if (!worker.thread.joinable()) continue;
    // A worker that ends the process (exit from a body, or the last thread of the process ending
    // idle) runs this itself and cannot wait for itself.
    if (worker.thread.get_id() == std::this_thread::get_id())
      worker.thread.detach();
    else
      worker.thread.join();
  }
}

int WorkerPool::Grow(int workers) {
  if (static_cast<int>(workers_.size()) < workers) workers_.resize(static_cast<std::size_t>(workers));
  int running = 0;
  try {
    for (; running < workers; ++running) {
      Worker& worker = workers_[static_cast<std::size_t>(running)];
      if (!worker.gone) continue;
      if (worker.thread.joinable()) worker.thread.join();  // it has left its loop and holds nothing
      worker.thread = std::thread(&WorkerPool::Work, this, running + 1);
      worker.gone = false;
      // Named here rather than by the thread itself, which a call may leave out before it first runs.
      pthread_setname_np(worker.thread.native_handle(), kShadingThreadName);
    }
  } catch (const std::system_error&) {
    // No more threads to be had: the call runs on those there are, with the same results.
  }
  return running;
}

void WorkerPool::Run(int slots, const std::function<void(int)>& body) {
  std::lock_guard turn(turn_);
  {
    std::lock_guard lock(mutex_);
    slots_ = std::min(slots, Grow(slots - 1) + 1);
    body_ = &body;
    open_ = true;
    running_ = 0;
    failure_ = nullptr;
    ++generation_;
  }
  wake_.notify_all();
  std::exception_ptr failure;
  try {
    body(0);
  } catch (...) {
    failure = std::current_exception();
  }
  std::unique_lock lock(mutex_);
  open_ = false;
  finished_.wait(lock, [this] { return running_ == 0; });
  body_ = nullptr;
  if (!failure) failure = failure_;
  failure_ = nullptr;
  lock.unlock();
  if (failure) std::rethrow_exception(failure);
}

void WorkerPool::Work(int slot) {
  unsigned long long seen = 0;
  std::unique_lock lock(mutex_);
  auto idleUntil = std::chrono::steady_clock::now() + kShadingIdleTime;
  for (;;) {
    if (!wake_.wait_until(lock, idleUntil, [&] { return stopping_ || generation_ != seen; })) {
      workers_[static_cast<std::size_t>(slot - 1)].gone = true;
      return;
    }
    if (stopping_) return;
    seen = generation_;
    if (slot >= slots_ || !open_) continue;
    ++running_;
    const std::function<void(int)>& body = *body_;
    lock.unlock();
    std::exception_ptr failure;
    try {
      body(slot);
    } catch (...) {
      failure = std::current_exception();
    }
    lock.lock();
    if (failure && !failure_) failure_ = failure;
    if (--running_ == 0) finished_.notify_one();
    idleUntil = std::chrono::steady_clock::now() + kShadingIdleTime;
  }
}

// The pool of this process, made by its first call that needs threads. A child forked from the
// process has none of its parent's threads: the pool it inherits (its workers, its locks, the
// waiters its condition variables count) belongs to the parent alone, so the child puts it aside,
// never to use, join or destroy it, and its own first call makes a pool of its own.
std::atomic<WorkerPool*> processPool{nullptr};
// The pools inherited from the parent and its forebears, kept reachable (the pool of each
// generation links the one before); nothing of them is run or released.
WorkerPool* inheritedPools = nullptr;

void PutInheritedPoolAside() {
  if (WorkerPool* inherited = processPool.exchange(nullptr)) {
    inherited->inheritedBefore = inheritedPools;
    inheritedPools = inherited;
  }
}

WorkerPool& Pool() {
  WorkerPool* pool = processPool.load(std::memory_order_acquire);
  if (pool) return *pool;
  // Once per load of the library: the handler goes with the library when it is unloaded.
  static const bool forkHandled = pthread_atfork(nullptr, nullptr, &PutInheritedPoolAside) == 0;
  static_cast<void>(forkHandled);
  auto made = std::make_unique<WorkerPool>();
  if (processPool.compare_exchange_strong(pool, made.get(), std::memory_order_acq_rel)) return *made.release();
  return *pool;  // another thread's pool came first
}

// The pool ends with the library or the process: its threads are stopped and joined.
struct PoolEnd {
  PoolEnd() = default;
  PoolEnd(const PoolEnd&) = delete;
  PoolEnd& operator=(const PoolEnd&) = delete;
  ~PoolEnd() { delete processPool.exchange(nullptr); }
} poolEnd;

}  // namespace

int ShadingThreads() {
  const int overridden = overriddenThreads.load();
  return overridden > 0 ? overridden : DefaultThreads();
}

ScopedShadingThreads::ScopedShadingThreads(int threads)
    : previous_(overriddenThreads.exchange(std::clamp(threads, 1, kMaxShadingThreads))) {}

ScopedShadingThreads::~ScopedShadingThreads() { overriddenThreads.store(previous_); }

void RunOnShadingThreads(int slots, const std::function<void(int slot)>& body) {
  // One slot needs no pool.
  if (slots <= 1) {
    if (slots == 1) body(0);
    return;
  }
  Pool().Run(slots, body);
}

}  // namespace qor::shading
