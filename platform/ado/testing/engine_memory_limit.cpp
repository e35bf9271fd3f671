#include "engine_memory_limit.h"

#include <sqlite3.h>

namespace qor::ado::testing {

// The hard limit lowers the soft one with it, which the engine then keeps to by writing its cache out
// early: both are put back.
ScopedEngineMemoryLimit::ScopedEngineMemoryLimit(long long room)
    : previousSoft_(sqlite3_soft_heap_limit64(-1)),
      previousHard_(sqlite3_hard_heap_limit64(sqlite3_memory_used() + (room > 0 ? room : 1))) {}

ScopedEngineMemoryLimit::~ScopedEngineMemoryLimit() {
  sqlite3_hard_heap_limit64(previousHard_);
  sqlite3_soft_heap_limit64(previousSoft_);
}

}  // namespace qor::ado::testing
