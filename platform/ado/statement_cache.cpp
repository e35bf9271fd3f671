#include "ado/statement_cache.h"

#include <sqlite3.h>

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

void StatementCache::Give(sqlite3_stmt* statement) {
  if (!statement) return;
  const bool ranWell = sqlite3_reset(statement) == SQLITE_OK;
  sqlite3_clear_bindings(statement);
  const char* sql = sqlite3_sql(statement);
  if (!ranWell || !sql || sqlite3_db_handle(statement) != db_ || idle_.size() >= kCapacity ||
      !idle_.emplace(sql, statement).second) {
    sqlite3_finalize(statement);
  }
}

}  // namespace qor::ado
