#pragma once
// Exported calls run one at a time in the process. A call claims the process for itself in one atomic
// step before it touches anything of the library's (the current directory, the calculation context,
// the connection kept between calls, the messages of the matrix library), and gives the claim up when
// everything of it is done: its transaction ended, disconnected, its last box shown. A call made
// while another runs, from the same thread (a message loop under one of its boxes) or from another
// thread, is refused with "Patience Please, I am computing " and touches nothing of the running call;
// it is not queued.

namespace qor::calc {

class CallClaim {
public:
  // Claims the process for this call, or shows the refusal when another call holds it. Never throws.
  CallClaim() noexcept;
  ~CallClaim();
  CallClaim(const CallClaim&) = delete;
  CallClaim& operator=(const CallClaim&) = delete;

  // Whether this call holds the claim and may run.
  bool Held() const { return held_; }

private:
  bool held_;
};

}  // namespace qor::calc
