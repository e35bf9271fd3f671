#include "engine_memory_limit.h"

#include <sqlite3.h>

namespace qor::ado::testing {

ScopedEngineMemoryLimit::ScopedEngineMemoryLimit(long long room)
    : previous_(sqlite3_hard_heap_limit64(sqlite3_memory_used() + room)) {}

ScopedEngineMemoryLimit::~ScopedEngineMemoryLimit() { sqlite3_hard_heap_limit64(previous_); }

}  // namespace qor::ado::testing
