/*
 * Counts allocations made through operator new and through SQLite's allocator in one shared
 * counter, and makes the one with the chosen number fail. FailAllocation resets the counter and
 * sets that number; the allocating functions ask FailsNow before they take memory. SQLite's
 * allocator is wrapped during static initialisation, because SQLite accepts a new one only before
 * it is initialised.
 */
#include "failing_allocation.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace qor::ado::testing {
namespace {

// Atomic because any thread may allocate. Both start from constants, so they are ready for
// allocations made before other static objects are built.
std::atomic<long> allocationsCounted{0};
// Zero means none: the count is raised before it is compared, so it is at least 1.
std::atomic<long> failingAllocation{0};

// Counts an allocation; true when it is the one to fail.
bool FailsNow() { return ++allocationsCounted == failingAllocation.load(); }

// malloc may return null for 0 bytes, which would look like a failure, so one byte is asked for.
void* Allocate(std::size_t size) noexcept { return FailsNow() ? nullptr : std::malloc(size == 0 ? 1 : size); }

void* AllocateAligned(std::size_t size, std::align_val_t alignment) noexcept {
  if (FailsNow()) return nullptr;
  void* block = nullptr;
  // posix_memalign refuses an alignment below the size of a pointer: with 8-byte pointers, 4 is
  // raised to 8.
  const std::size_t align = std::max(static_cast<std::size_t>(alignment), sizeof(void*));
  return posix_memalign(&block, align, size == 0 ? 1 : size) == 0 ? block : nullptr;
}

// The engine's own allocator, under the layer that counts.
sqlite3_mem_methods engine{};

void* EngineMalloc(int size) { return FailsNow() ? nullptr : engine.xMalloc(size); }
// On a failure the old block stays valid and still belongs to the engine, as with a real realloc.
void* EngineRealloc(void* block, int size) { return FailsNow() ? nullptr : engine.xRealloc(block, size); }

// Set before the engine is first used (it refuses a new allocator once it is initialised): at the
// start of the program.
const bool engineCounted = [] {
  if (sqlite3_config(SQLITE_CONFIG_GETMALLOC, &engine) != SQLITE_OK) return false;
  // Starts as a copy, so freeing and sizing go straight to the engine's own functions, which also
  // made the blocks.
  sqlite3_mem_methods counting = engine;
  counting.xMalloc = EngineMalloc;
  counting.xRealloc = EngineRealloc;
  return sqlite3_config(SQLITE_CONFIG_MALLOC, &counting) == SQLITE_OK;
}();

}  // namespace

void FailAllocation(long n) {
  if (!engineCounted) {
    std::fputs("FailAllocation: the engine was initialised before its allocations could be counted\n", stderr);
    std::abort();
  }
  // Disarmed first and armed last, so that no allocation in between matches a number left from
  // before. With n = 3, two succeed, the third fails and the fourth succeeds.
  failingAllocation = 0;
  allocationsCounted = 0;
  failingAllocation = n;
}

long AllocationsCounted() { return allocationsCounted; }

}  // namespace qor::ado::testing

using qor::ado::testing::Allocate;
using qor::ado::testing::AllocateAligned;

void* operator new(std::size_t size) {
  if (void* block = Allocate(size)) return block;
  throw std::bad_alloc();
}
// Goes through the single form, so an array counts as one allocation.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) {
  if (void* block = AllocateAligned(size, alignment)) return block;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) { return operator new(size, alignment); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, alignment);
}

// Blocks from malloc and from posix_memalign are both released by free, so each form of delete can
// do the same. Releases are not counted.
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept { std::free(block); }
