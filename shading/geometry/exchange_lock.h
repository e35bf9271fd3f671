#pragma once
// The exchange files of the shading models have fixed names in the current directory, so the
// requests of two programs in one folder must not overlap. A request runs under an exclusive lock
// of the folder: an advisory flock on the file ShadingDevices.lock there, which exists while a
// request holds it.
//
// A flock belongs to the open file, not to the process: another program waits for it, and so would
// a second open of the file in this process. The hold is therefore counted per process, in this
// one shared library: the thread that holds the lock takes it again at once (the calculation
// library holds it around a whole request, the dispatcher's exports take it inside), and other
// threads of the process wait for it. (A record lock of fcntl would not wait within a process, and
// any close of the file by that process, such as the inner hold's, would release it.)
//
// A program that calls the dispatcher's exports itself may take the lock around its requests, with
// a flock of its own on the file (docs/ray-tracer.md gives the steps): the exports then find the
// lock held through a descriptor of this process and are served under that hold, which stays the
// program's (its file is the program's to remove). One that holds the lock shared is refused, as it
// would wait for itself.

#include <string>

#include "geometry/shading_failure.h"

namespace qor::shading {

inline constexpr const char* kExchangeLockFile = "ShadingDevices.lock";

// Takes the lock of the current directory, waiting while another program holds it: "" once it is
// held, else why it cannot be taken (then it is not held).
std::string LockExchangeFolder();
// Gives up a hold of this thread; the last one removes the lock file and releases the lock, unless
// the program's own lock served it.
void UnlockExchangeFolder();

// Holds the lock while alive; a ShadingFailure when it cannot be taken.
class ExchangeLock {
public:
  ExchangeLock() {
    if (const std::string reason = LockExchangeFolder(); !reason.empty())
      throw ShadingFailure(ShadingStatus::CannotWrite, reason);
  }
  ~ExchangeLock() { UnlockExchangeFolder(); }
  ExchangeLock(const ExchangeLock&) = delete;
  ExchangeLock& operator=(const ExchangeLock&) = delete;
};

}  // namespace qor::shading
