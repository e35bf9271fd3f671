#pragma once
// Test support: an allocation that fails, as when the memory of the process runs out. Linked into a
// test program (the library qor_failing_allocation), it replaces the program's operator new and
// delete in every form and puts a layer over the engine's allocator, and counts the allocations of
// both, in every thread and in the shared libraries the program loads. The chosen one fails (new
// throws std::bad_alloc, its nothrow forms and the engine's allocator give null); the ones after it
// succeed again.

namespace qor::ado::testing {

// Counts the allocations from zero again, and fails the n-th from now on (none when n is 0).
void FailAllocation(long n);

// The allocations counted since the last FailAllocation, the failed one included.
long AllocationsCounted();

}  // namespace qor::ado::testing
