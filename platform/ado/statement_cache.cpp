/*
 * Lends out idle prepared statements by SQL text. Take removes the entry it returns, so two users
 * never share a running statement; Give resets and stores it again.
 */
#include "ado/statement_cache.h"

#include <sqlite3.h>

#include <new>

namespace qor::ado {

StatementCache::~StatementCache() {
  for (auto& [sql, statement] : idle_) sqlite3_finalize(statement);
}

sqlite3_stmt* StatementCache::Take(const std::string& sql) {
  const auto kept = idle_.find(sql);
  if (kept == idle_.end()) return nullptr;
  sqlite3_stmt* statement = kept->second;
  idle_.erase(kept);
  return statement;
}

void StatementCache::Give(sqlite3_stmt* statement) noexcept {
  if (!statement) return;
  // The reset repeats the error of a failed last run, which bars the statement from being kept.
  const bool ranWell = sqlite3_reset(statement) == SQLITE_OK;
  sqlite3_clear_bindings(statement);
  const char* sql = sqlite3_sql(statement);
  bool kept = false;
  if (ranWell && sql && sqlite3_db_handle(statement) == db_ && idle_.size() < kCapacity) {
    try {
      // An entry with the same text stays, and false comes back for the newcomer.
      kept = idle_.emplace(sql, statement).second;
    } catch (const std::bad_alloc&) {
      // Prepared afresh when it runs again.
    }
  }
  if (!kept) sqlite3_finalize(statement);
}

}  // namespace qor::ado
