#pragma once
// Test support of the exports' write-backs: a statement run on a database file, the first value a
// query gives, every cell of some tables, and the cells that differ between two such snapshots.
// Compiled once, optimised, in a library of its own: the snapshots of whole tables are most of those
// tests' time.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace qor::calc {

void ExecuteSql(const std::filesystem::path& database, const std::string& sql);

// The first column of the first row the query gives, as a number.
double FirstValue(const std::filesystem::path& database, const std::string& sql);

// Every cell as "table/row key/column" -> value text ("NULL" for a Null).
using Snapshot = std::map<std::string, std::string>;

// A table and the SQL expression of its row key.
struct SnapshotTable {
  const char* table;
  const char* key;
};

Snapshot TakeSnapshot(const std::filesystem::path& database, const std::vector<SnapshotTable>& tables);

// The cells added, changed or gone.
std::set<std::string> Changed(const Snapshot& before, const Snapshot& after);

}  // namespace qor::calc
