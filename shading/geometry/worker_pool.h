#pragma once
// The threads that trace the rays of the shading models. One pool serves every shading library of a
// process (it lives in a shared library of its own, as the clock does): its threads start when a
// model call first needs them and wait between calls, so that the thousands of requests of one
// calculation start no threads of their own. A thread left without work for kShadingIdleTime ends,
// so that a host whose own threads have all ended (by pthread_exit, or returning from them) ends as
// well; the next call that needs it starts it again. The rest end when the library is unloaded or
// the process exits. A child forked from the process (which has none of them) starts threads of its
// own when its calls need them. Callers see none of it: a call returns only when all its work is done.
//
//   RunOnShadingThreads(std::min(ShadingThreads(), tasks), [&](int slot) { ...work of slot... });

#include <chrono>
#include <functional>

namespace qor::shading {

// The name the pool's threads carry (as the system shows them, in /proc/self/task/*/comm); with the
// prefix of the system's helper threads, which use no database of the program's.
inline constexpr const char* kShadingThreadName = "qor-shading";

// The most threads one model call uses. Not an inline variable: bound to a reference (std::clamp)
// one would be exported as a unique symbol, which keeps the library loaded after dlclose.
constexpr int kMaxShadingThreads = 64;

// How long a thread of the pool waits for work before it ends: far above the gaps between the
// requests of one calculation, short beside the wait of a host for its end.
constexpr std::chrono::milliseconds kShadingIdleTime{2000};

// The threads a model call uses: the value of the environment variable QOR_SHADING_THREADS when it
// is a whole number from 1 to kMaxShadingThreads, else the processors the process may run on (at
// most kMaxShadingThreads). Any other value of the variable is named once on standard error.
int ShadingThreads();

// While alive, ShadingThreads returns the given count (for tests and benchmarks).
class ScopedShadingThreads {
public:
  explicit ScopedShadingThreads(int threads);
  ~ScopedShadingThreads();
  ScopedShadingThreads(const ScopedShadingThreads&) = delete;
  ScopedShadingThreads& operator=(const ScopedShadingThreads&) = delete;

private:
  int previous_;
};

// Runs body(slot) for slot 0 in the calling thread and, at the same time, for as many of the slots
// 1 to slots - 1 as the pool's threads take up before slot 0's body returns; a slot not taken up by
// then is left out, so that a call never waits for a thread that the system has not run yet (on a
// busy machine that wait would cost more than the work). The bodies therefore share the work among
// themselves as it comes (parts counted off an atomic counter, say), and slot 0 returns only when
// no part is left. Returns when every slot that started has returned, and then rethrows the first
// exception that one of them threw. Calls from several threads take turns.
void RunOnShadingThreads(int slots, const std::function<void(int slot)>& body);

}  // namespace qor::shading
