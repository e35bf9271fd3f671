#pragma once
// The prepared statements of one open connection that nothing runs at the moment, by their SQL
// text, so that a statement run again is not prepared again. A statement given back is reset, which
// ends its read and releases the locks it held, and its values are unbound. The cache finalizes what
// it holds when it is destroyed, which the connection does before it closes.

#include <cstddef>
#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace qor::ado {

class StatementCache {
public:
  // More different statements than this are prepared afresh every time they run.
  static constexpr std::size_t kCapacity = 64;

  explicit StatementCache(sqlite3* db) : db_(db) {}
  ~StatementCache();
  StatementCache(const StatementCache&) = delete;
  StatementCache& operator=(const StatementCache&) = delete;

  // The kept statement prepared from exactly this text, now the caller's; null when none is kept.
  sqlite3_stmt* Take(const std::string& sql);
  // Keeps a statement of this connection for the next Take of its text; one whose last run failed,
  // one beyond the capacity or a second of the same text, or one the cache has no memory to hold,
  // is finalized. Never throws: statements are given back as they end.
  void Give(sqlite3_stmt* statement) noexcept;
  std::size_t Size() const { return idle_.size(); }

private:
  sqlite3* db_;
  std::unordered_map<std::string, sqlite3_stmt*> idle_;
};

}  // namespace qor::ado
