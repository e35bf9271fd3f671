#include "entry/call_claim.h"

#include <atomic>

#include "data/show_message.h"

namespace qor::calc {

namespace {

// Set while a call runs. Taking it and finding it set are one step, so two threads never both run.
std::atomic<bool> callRunning{false};

}  // namespace

CallClaim::CallClaim() noexcept : held_(!callRunning.exchange(true, std::memory_order_acquire)) {
  if (held_) return;
  try {
    ShowMessage("Patience Please, I am computing ", "Warning", MB_OK | MB_ICONWARNING);
  } catch (...) {
    // The call is refused all the same.
  }
}

CallClaim::~CallClaim() {
  if (held_) callRunning.store(false, std::memory_order_release);
}

}  // namespace qor::calc
