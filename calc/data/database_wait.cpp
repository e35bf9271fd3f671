/*
 * Keeps the wait as one atomic count of milliseconds, which a ScopedDatabaseWait exchanges for its
 * own and puts back when destroyed, so overlapping scopes must nest.
 */
#include "data/database_wait.h"

#include <atomic>

namespace qor::calc {

namespace {

std::atomic<std::chrono::milliseconds::rep> waitMs{kDatabaseWait.count()};

}  // namespace

std::chrono::milliseconds DatabaseWait() { return std::chrono::milliseconds(waitMs.load()); }

ScopedDatabaseWait::ScopedDatabaseWait(std::chrono::milliseconds wait)
    : previous_(std::chrono::milliseconds(waitMs.exchange(wait.count()))) {}

ScopedDatabaseWait::~ScopedDatabaseWait() { waitMs.store(previous_.count()); }

}  // namespace qor::calc
