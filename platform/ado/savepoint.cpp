#include "ado/savepoint.h"

#include <atomic>

namespace qor::ado {
namespace {
std::atomic<unsigned> savepointCount{0};
}

Savepoint::Savepoint(Connection& connection)
    : connection_(connection), name_("qor_savepoint_" + std::to_string(++savepointCount)) {
  connection_.Execute("SAVEPOINT " + name_ + ";");
}

Savepoint::~Savepoint() {
  if (!open_) return;
  try {
    Rollback();
  } catch (...) {
    // The connection is gone or the engine ended the transaction itself: nothing is left to undo.
    // Without the memory to run the rollback, closing the connection takes the changes back.
  }
}

void Savepoint::Release() {
  if (!open_) return;
  open_ = false;
  connection_.Execute("RELEASE " + name_ + ";");
}

void Savepoint::Rollback() {
  if (!open_) return;
  open_ = false;
  connection_.Execute("ROLLBACK TO " + name_ + ";");
  connection_.Execute("RELEASE " + name_ + ";");
}

}  // namespace qor::ado
